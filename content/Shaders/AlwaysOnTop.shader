// Lit with rim light, drawn over everything else (objects that fly into the interface); alpha
// blended so a flight can fade out at its end.

@property _Color color 1 1 1 1
@property _MainTex texture white
@property _RimColor color 0 0 0 1
@property _RimPower float 3
@queue overlay
@ztest always
@blend alpha
@vertex
// Diffuse and ambient are worked out per vertex (a screenful of lit pixels cost the software
// rasteriser three and a half times an unlit one); the rim stays per pixel, as it bends quickly
// across large flat triangles such as the snowfield's.
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
uniform mat4 u_Model, u_View, u_Proj;
uniform mat3 u_NormalMatrix;
uniform vec4 _MainTex_ST;
uniform vec4 _Color;
uniform vec3 u_LightDir, u_LightColor, u_Ambient, u_CameraPos;
out vec3 v_Light;
out vec3 v_Normal;
out vec3 v_ToEye;
#ifndef _MainTex_IS_WHITE
out vec2 v_UV;
#endif
out vec4 v_Color;
void main() {
  vec4 world = u_Model * vec4(a_Position, 1.0);
  vec3 n = u_NormalMatrix * a_Normal;
  v_Normal = n;
  v_ToEye = u_CameraPos - world.xyz;
  v_Light = u_Ambient + u_LightColor * max(dot(normalize(n), normalize(u_LightDir)), 0.0);
#ifndef _MainTex_IS_WHITE
  v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
#endif
  v_Color = _Color * a_Color;
  gl_Position = u_Proj * u_View * world;
}
@fragment
// The plain white texture changes nothing: its variant skips the sample.
#ifdef _MainTex_IS_WHITE
#define MAIN_TEXEL vec4(1.0)
#else
#define MAIN_TEXEL texture(_MainTex, v_UV)
#endif
uniform vec4 _RimColor;
uniform float _RimPower;
uniform sampler2D _MainTex;
in vec3 v_Light;
in vec3 v_Normal;
in vec3 v_ToEye;
#ifndef _MainTex_IS_WHITE
in vec2 v_UV;
#endif
in vec4 v_Color;
out vec4 o_Color;
void main() {
  vec4 albedo = v_Color * MAIN_TEXEL;
  // The cosine between the normal and the way to the eye, both normalised by one square root.
  float facing = dot(v_Normal, v_ToEye) * inversesqrt(dot(v_Normal, v_Normal) * dot(v_ToEye, v_ToEye));
  float rim = pow(1.0 - clamp(facing, 0.0, 1.0), max(_RimPower, 0.01));
  o_Color = vec4(albedo.rgb * v_Light + _RimColor.rgb * rim, albedo.a);
}
