// VertexColor for the pixels VertexColorOpaque leaves: blended where the surface fades (an alpha
// this close to 1 blends to the same 8-bit colour as opaque), nothing where it already drew.
// Where it drew, the depth is this surface's own, so a strict test rejects those pixels before
// they are shaded (with lequal each was shaded only to be discarded).
// Reflects a mirror's picture as VertexColorOpaque does.
@property _Color color 1 1 1 1
@property _Cutoff float 0.998
@property _ReflectionTex texture white
@property _Reflectivity float 0
@queue transparent
@blend alpha
@zwrite off
@ztest less
@cull off
@vertex
layout(location = 0) in vec3 a_Position;
layout(location = 3) in vec4 a_Color;
uniform mat4 u_Model, u_View, u_Proj;
out vec4 v_Color;
#ifndef _ReflectionTex_IS_WHITE
out vec4 v_Clip;
#endif
void main() {
  v_Color = a_Color;
  gl_Position = u_Proj * u_View * u_Model * vec4(a_Position, 1.0);
#ifndef _ReflectionTex_IS_WHITE
  v_Clip = gl_Position;
#endif
}
@fragment
uniform vec4 _Color;
uniform float _Cutoff;
uniform sampler2D _ReflectionTex;
uniform float _Reflectivity;
in vec4 v_Color;
#ifndef _ReflectionTex_IS_WHITE
in vec4 v_Clip;
#endif
out vec4 o_Color;
// The mirror's picture at this pixel's place on the screen, over the surface by its coverage.
vec3 Reflect(vec3 c) {
#ifdef _ReflectionTex_IS_WHITE
  return c;
#else
  vec4 r = texture(_ReflectionTex, v_Clip.xy / v_Clip.w * 0.5 + 0.5);
  return mix(c, r.rgb, _Reflectivity * r.a);
#endif
}
void main() {
  vec4 c = _Color * v_Color;
  if (c.a >= _Cutoff) discard;
  o_Color = vec4(Reflect(c.rgb), c.a);
}
