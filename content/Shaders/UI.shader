// The 2D overlay: pixel-space quads, texture times vertex colour (glyph atlases read as white
// with coverage in alpha).
@property _Color color 1 1 1 1
@property _MainTex texture white
@queue overlay
@blend alpha
@zwrite off
@ztest always
@cull off
@vertex
layout(location = 0) in vec2 a_Position;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
uniform mat4 u_Model, u_View, u_Proj;
uniform vec4 _MainTex_ST;
out vec2 v_UV;
out vec4 v_Color;
void main() {
  v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
  v_Color = a_Color;
  gl_Position = u_Proj * u_View * u_Model * vec4(a_Position, 0.0, 1.0);
}
@fragment
// Plain fills (no texture) skip the sample: the HUD's panels cover a good part of the screen.
#ifdef _MainTex_IS_WHITE
#define MAIN_TEXEL vec4(1.0)
#else
#define MAIN_TEXEL texture(_MainTex, v_UV)
#endif
uniform vec4 _Color;
uniform sampler2D _MainTex;
in vec2 v_UV;
in vec4 v_Color;
out vec4 o_Color;
void main() { o_Color = _Color * v_Color * MAIN_TEXEL; }
