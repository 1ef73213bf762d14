// A plain full-screen copy of _MainTex (Graphics::Blit without a material).
@property _MainTex texture black
@queue overlay
@blend off
@zwrite off
@ztest always
@cull off
@vertex
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_UV;
out vec2 v_UV;
void main() {
  v_UV = a_UV;
  gl_Position = vec4(a_Position.xy, 0.0, 1.0);
}
@fragment
uniform sampler2D _MainTex;
in vec2 v_UV;
out vec4 o_Color;
void main() { o_Color = texture(_MainTex, v_UV); }
