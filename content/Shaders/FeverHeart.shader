// The heart flash: the lit shader with a strong pink rim whose power the pose changer grows.
@property _Color color 1 1 1 1
@property _MainTex texture white
@property _RimColor color 1 0.45 0.75 1
@property _RimPower float 1
@queue geometry
@vertex
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
uniform mat4 u_Model, u_View, u_Proj;
uniform mat3 u_NormalMatrix;
uniform vec4 _MainTex_ST;
out vec3 v_Normal;
out vec3 v_World;
#ifndef _MainTex_IS_WHITE
out vec2 v_UV;
#endif
out vec4 v_Color;
void main() {
  vec4 world = u_Model * vec4(a_Position, 1.0);
  v_World = world.xyz;
  v_Normal = u_NormalMatrix * a_Normal;
#ifndef _MainTex_IS_WHITE
  v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
#endif
  v_Color = a_Color;
  gl_Position = u_Proj * u_View * world;
}
@fragment
// The plain white texture changes nothing: its variant skips the sample.
#ifdef _MainTex_IS_WHITE
#define MAIN_TEXEL vec4(1.0)
#else
#define MAIN_TEXEL texture(_MainTex, v_UV)
#endif
uniform vec4 _Color;
uniform vec4 _RimColor;
uniform float _RimPower;
uniform sampler2D _MainTex;
uniform vec3 u_LightDir, u_LightColor, u_Ambient, u_CameraPos;
in vec3 v_Normal;
in vec3 v_World;
#ifndef _MainTex_IS_WHITE
in vec2 v_UV;
#endif
in vec4 v_Color;
out vec4 o_Color;
void main() {
  vec3 n = normalize(v_Normal);
  vec3 toEye = normalize(u_CameraPos - v_World);
  vec4 albedo = _Color * v_Color * MAIN_TEXEL;
  vec3 light = u_Ambient + u_LightColor * max(dot(n, normalize(u_LightDir)), 0.0);
  float rim = pow(1.0 - clamp(dot(n, toEye), 0.0, 1.0), max(_RimPower, 0.01));
  o_Color = vec4(albedo.rgb * light + _RimColor.rgb * rim, albedo.a);
}
