// A sprite with a sweeping shine band. a_UV2.x packs (band position, softness, width,
// brightness) at 6 bits each; a_UV2.y packs (sweep position, highlight) at 12 bits each.
@property _Color color 1 1 1 1
@property _MainTex texture white
@queue transparent
@blend alpha
@zwrite off
@cull off
@vertex
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in vec2 a_UV2;
uniform mat4 u_Model, u_View, u_Proj;
uniform vec4 _MainTex_ST;
#ifndef _MainTex_IS_WHITE
out vec2 v_UV;
#endif
out vec4 v_Color;
out float v_Band;
flat out vec4 v_Shine;  // softness, width, brightness, highlight
flat out float v_Sweep;
vec4 Unpack4(float p) {
  return vec4(mod(p, 64.0), mod(floor(p / 64.0), 64.0), mod(floor(p / 4096.0), 64.0), floor(p / 262144.0)) / 63.0;
}
vec2 Unpack2(float p) { return vec2(mod(p, 4096.0), floor(p / 4096.0)) / 4095.0; }
void main() {
  vec4 a = Unpack4(a_UV2.x);
  vec2 b = Unpack2(a_UV2.y);
  v_Band = a.x;
  v_Shine = vec4(a.y, a.z, a.w, b.y);
  v_Sweep = b.x;
#ifndef _MainTex_IS_WHITE
  v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
#endif
  v_Color = a_Color;
  gl_Position = u_Proj * u_View * u_Model * vec4(a_Position, 1.0);
}
@fragment
// The plain white texture changes nothing: its variant skips the sample.
#ifdef _MainTex_IS_WHITE
#define MAIN_TEXEL vec4(1.0)
#else
#define MAIN_TEXEL texture(_MainTex, v_UV)
#endif
uniform vec4 _Color;
uniform sampler2D _MainTex;
#ifndef _MainTex_IS_WHITE
in vec2 v_UV;
#endif
in vec4 v_Color;
in float v_Band;
flat in vec4 v_Shine;
flat in float v_Sweep;
out vec4 o_Color;
void main() {
  vec4 c = _Color * v_Color * MAIN_TEXEL;
  float width = max(v_Shine.y, 0.001);
  // The band's centre runs from just below the sprite to just above it over one sweep.
  float centre = mix(-width, 1.0 + width, v_Sweep);
  float d = abs(v_Band - centre) / width;
  float edge = clamp(1.0 - v_Shine.x, 0.0, 0.999);
  float shine = (1.0 - smoothstep(edge, 1.0, d)) * v_Shine.z * v_Shine.w;
  o_Color = vec4(c.rgb + shine * c.a, c.a);
}
