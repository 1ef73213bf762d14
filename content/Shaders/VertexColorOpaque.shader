// The fully opaque pixels of a vertex-coloured surface that fades elsewhere (the road), drawn before
// the opaque geometry with depth writes: what it covers (the snowfield under it) then fails the
// depth test instead of being shaded and blended over. VertexColorFade draws the rest.
@property _Color color 1 1 1 1
@property _Cutoff float 0.998
@queue 1990
@blend off
@zwrite on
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
  if (c.a < _Cutoff) discard;
  o_Color = vec4(c.rgb, 1.0);
}
