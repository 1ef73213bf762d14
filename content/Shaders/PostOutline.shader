// The outline post-effect's ring: the mask (coverage in red) is blurred on the spot with 3 x 3
// bilinear taps _BlurDirection.xy texels apart (binomial weights), and _OutlineColor is drawn where
// the blurred coverage is near one half, the objects' edge, blended over the frame. Blurring here
// rather than in passes of their own spares two render-target round trips, each of which makes a
// software rasteriser finish everything drawn before it.
@property _MainTex texture black
@property _MainTex_TexelSize vector 0.001 0.001 1 1
@property _BlurDirection vector 1 1 0 0
@property _OutlineColor color 1 0 0 1
@queue overlay
@blend alpha
@zwrite off
@ztest always
@cull off
@vertex
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_UV;
out vec2 v_UV;
void main() {
  v_UV = a_UV;
  gl_Position = vec4(a_Position.xy, 0.0, 1.0);
}
@fragment
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _BlurDirection;
uniform vec4 _OutlineColor;
in vec2 v_UV;
out vec4 o_Color;
void main() {
  vec2 d = _BlurDirection.xy * _MainTex_TexelSize.xy;
  float m = 0.0;
  for (int y = -1; y <= 1; ++y) {
    for (int x = -1; x <= 1; ++x) {
      float weight = (2.0 - abs(float(x))) * (2.0 - abs(float(y)));
      m += texture(_MainTex, v_UV + d * vec2(float(x), float(y))).r * weight;
    }
  }
  m *= 1.0 / 16.0;
  float edge = clamp(1.0 - abs(m * 2.0 - 1.0), 0.0, 1.0);
  edge = smoothstep(0.0, 0.5, edge) * step(0.02, m);
  o_Color = vec4(_OutlineColor.rgb, _OutlineColor.a * edge);
}
