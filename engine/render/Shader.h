#pragma once
// A shader program from a content file (content/Shaders/<Name>.shader, key "Shaders/<Name>").
//
// File format: header lines, then GLSL sections.
//   @property _Color color 1 1 1 1     default of a material property (color/float/vector/texture)
//   @property _RimPower float 3
//   @property _MainTex texture white
//   @queue geometry | transparent | overlay   (or a number: 2000 geometry, 3000 transparent)
//   @blend off | alpha | additive
//   @zwrite on | off        @ztest lequal | less | always        @cull back | off | front
//   @vertex   ...GLSL (without #version)...
//   @fragment ...GLSL...
// Lines starting with // in the header are comments. Attributes: a_Position (0), a_Normal (1),
// a_UV (2), a_Color (3), a_UV2 (4). Built-in uniforms: u_Model, u_View, u_Proj, u_NormalMatrix, u_CameraPos,
// u_LightDir (towards the light), u_LightColor, u_Ambient. Each property is a uniform of its own
// name; a texture property T also gets T_ST (scale xy, offset zw). A shader whose source mentions
// T_IS_WHITE gets a second program with that macro defined, used for draws whose T is the plain
// white texture, so it can skip a sample that changes nothing.

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/GpuResource.h"

namespace Engine {

class Texture;

enum class BlendMode : uint8_t { Off, Alpha, Additive };
enum class DepthTest : uint8_t { LessEqual, Less, Always };
enum class CullMode : uint8_t { Back, Off, Front };
enum class PropertyType : uint8_t { Float, Color, Vector, Texture };

namespace RenderQueue {
inline constexpr int Geometry = 2000;
inline constexpr int Transparent = 3000;  // at or above: blended, drawn back to front
inline constexpr int Overlay = 4000;
}  // namespace RenderQueue

struct ShaderProperty {
  std::string name;
  PropertyType type = PropertyType::Float;
  Vector4 value{0.0f};  // float in x; colour as rgba
  std::string texture;  // default texture name ("white")
  bool whiteVariant = false;  // texture: the source has a T_IS_WHITE variant
};

class Shader {
 public:
  std::string name;
  std::vector<ShaderProperty> properties;
  int queue = RenderQueue::Geometry;
  BlendMode blend = BlendMode::Off;
  bool zwrite = true;
  DepthTest ztest = DepthTest::LessEqual;
  CullMode cull = CullMode::Back;
  std::string vertexSource;
  std::string fragmentSource;

  const ShaderProperty* FindProperty(const std::string& n) const;

  // Parses the file format above; false with `error` set ("line 3: unknown blend 'x'").
  static bool Parse(const std::string& text, Shader& out, std::string& error);
  // Shader by key ("Shaders/Lit"), loaded once; falls back to a built-in error shader (magenta)
  // with a log line when the file is missing or bad.
  static std::shared_ptr<Shader> Find(const std::string& key);
  // The shader `Find` has already read for `key`, or null when it has not (or the file was bad).
  static std::shared_ptr<Shader> FindLoaded(const std::string& key);

  // Values every shader sees for a non-texture property that neither the renderer's block nor
  // the material sets (before the shader's own default).
  static void SetGlobalFloat(const std::string& name, float v) { SetGlobalVector(name, Vector4(v, 0, 0, 0)); }
  static void SetGlobalColor(const std::string& name, const Color& c) {
    SetGlobalVector(name, Vector4(c.r, c.g, c.b, c.a));
  }
  static void SetGlobalVector(const std::string& name, const Vector4& v);
  static const Vector4* FindGlobal(const std::string& name);
  // The texture every shader sees for a texture property that neither the block nor the material
  // sets (null: none, the plain white texture). A render texture published this way (a mirror's
  // picture) is read by whatever draws with that property.
  static void SetGlobalTexture(const std::string& name, std::shared_ptr<Texture> texture);
  static const Texture* FindGlobalTexture(const std::string& name);
  static void ClearGlobals();

  ~Shader() { GpuGarbage::Release(gpu); }
  mutable GpuHandle gpu;
  mutable bool compileFailed = false;
};

}  // namespace Engine
