// VertexColor for the pixels VertexColorOpaque leaves: blended where the surface fades (an alpha
// this close to 1 blends to the same 8-bit colour as opaque), nothing where it already drew.
@property _Color color 1 1 1 1
@property _Cutoff float 0.998
@queue transparent
@blend alpha
@zwrite off
@cull off
@vertex
layout(location = 0) in vec3 a_Position;
layout(location = 3) in vec4 a_Color;
uniform mat4 u_Model, u_View, u_Proj;
out vec4 v_Color;
void main() {
  v_Color = a_Color;
  gl_Position = u_Proj * u_View * u_Model * vec4(a_Position, 1.0);
}
@fragment
uniform vec4 _Color;
uniform float _Cutoff;
in vec4 v_Color;
out vec4 o_Color;
void main() {
  vec4 c = _Color * v_Color;
  if (c.a >= _Cutoff) discard;
  o_Color = c;
}
