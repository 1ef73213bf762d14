// 3D text: glyph coverage from the atlas in alpha, tinted; blended, both sides.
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
uniform mat4 u_Model, u_View, u_Proj;
out vec2 v_UV;
out vec4 v_Color;
void main() {
  v_UV = a_UV;
  v_Color = a_Color;
  gl_Position = u_Proj * u_View * u_Model * vec4(a_Position, 1.0);
}
@fragment
uniform vec4 _Color;
uniform sampler2D _MainTex;
in vec2 v_UV;
in vec4 v_Color;
out vec4 o_Color;
void main() { o_Color = _Color * v_Color * vec4(1.0, 1.0, 1.0, texture(_MainTex, v_UV).a); }
