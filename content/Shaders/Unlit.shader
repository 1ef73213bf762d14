// Flat colour (times an optional texture); no lighting.
@property _Color color 1 1 1 1
@property _MainTex texture white
@queue geometry
@vertex
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_UV;
uniform mat4 u_Model, u_View, u_Proj;
uniform vec4 _MainTex_ST;
#ifndef _MainTex_IS_WHITE
out vec2 v_UV;
#endif
void main() {
#ifndef _MainTex_IS_WHITE
  v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
#endif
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
out vec4 o_Color;
void main() { o_Color = _Color * MAIN_TEXEL; }
