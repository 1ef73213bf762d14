// The outline post-effect's two passes (chosen by _Pass).
// Pass 0 blurs the mask (coverage in red) along _BlurDirection, in pixels, writing opaque texels
// so the result replaces the target. Pass 1 draws _OutlineColor where the blurred mask is at its
// edge (coverage near one half), blended over the frame.
@property _MainTex texture black
@property _MainTex_TexelSize vector 0.001 0.001 1 1
@property _BlurDirection vector 0 1 0 0
@property _OutlineColor color 1 0 0 1
@property _Pass float 0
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
uniform float _Pass;
in vec2 v_UV;
out vec4 o_Color;
void main() {
  if (_Pass < 0.5) {
    // Nine Gaussian taps folded into five by sampling between texel pairs (linear filtering).
    vec2 step = _BlurDirection.xy * _MainTex_TexelSize.xy * 0.5;
    vec2 near = step * 1.3846154, far = step * 3.2307692;
    float m = texture(_MainTex, v_UV).r * 0.2270270;
    m += (texture(_MainTex, v_UV + near).r + texture(_MainTex, v_UV - near).r) * 0.3162162;
    m += (texture(_MainTex, v_UV + far).r + texture(_MainTex, v_UV - far).r) * 0.0702703;
    o_Color = vec4(m, m, m, 1.0);
  } else {
    float m = texture(_MainTex, v_UV).r;
    float edge = clamp(1.0 - abs(m * 2.0 - 1.0), 0.0, 1.0);
    edge = smoothstep(0.0, 0.5, edge) * step(0.02, m);
    o_Color = vec4(_OutlineColor.rgb, _OutlineColor.a * edge);
  }
}
