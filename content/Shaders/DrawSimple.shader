// Solid white: what the outline camera draws of the objects on the outline layer (the mask).
@queue geometry
@cull off
@vertex
layout(location = 0) in vec3 a_Position;
uniform mat4 u_Model, u_View, u_Proj;
void main() { gl_Position = u_Proj * u_View * u_Model * vec4(a_Position, 1.0); }
@fragment
out vec4 o_Color;
void main() { o_Color = vec4(1.0); }
