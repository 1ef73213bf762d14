// Vertex colours times _Color, unlit and alpha blended (the road fades out through its colours).
@property _Color color 1 1 1 1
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
in vec4 v_Color;
out vec4 o_Color;
void main() { o_Color = _Color * v_Color; }
