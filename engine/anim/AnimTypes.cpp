// Animation content: the Animator's serialized fields, controllers and clips as asset kinds (their
// clip references load through the content store), and AnimationCurve as a field type.
#include <filesystem>

#include "engine/anim/AnimationJson.h"
#include "engine/anim/AnimationLoadError.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/ContentStore.h"
#include "engine/assets/Registration.h"

FL_ENUM(Engine::AnimatorUpdateMode, Normal, UnscaledTime)

namespace Engine {

namespace {

// AnimationLoadError reads "file: field: problem"; a field's own error names only the rest.
std::string Problem(const AnimationLoadError& e) {
  std::string s = e.what();
  return s.rfind(": ", 0) == 0 ? s.substr(2) : s;
}

std::shared_ptr<AnimationClip> LoadClip(const AssetSource& src, std::string& error) {
  try {
    return AnimationClip::Parse(AnimationJson::ReadFile(src.path), src.file);
  } catch (const AnimationLoadError& e) {
    error = e.what();
    return nullptr;
  }
}

// Clip references: "Assets/..." and other store keys, else a file beside the controller.
std::shared_ptr<AnimatorController> LoadController(const AssetSource& src, std::string& error) {
  const std::string folder = std::filesystem::path(src.file).parent_path().generic_string();
  auto resolver = [&src, &folder](const std::string& ref) -> std::shared_ptr<const AnimationClip> {
    std::string file, why;
    std::shared_ptr<void> raw;
    if (src.store.Resolve(ref, file, why)) {
      raw = src.store.LoadFile(file, std::type_index(typeid(AnimationClip)), why, ref);
    } else {
      const std::string local = folder.empty() ? ref : folder + "/" + ref;
      why.clear();
      raw = src.store.LoadFile(local, std::type_index(typeid(AnimationClip)), why, local);
    }
    if (!raw) throw AnimationLoadError(src.file, "", why.empty() ? "cannot load '" + ref + "'" : why);
    return std::static_pointer_cast<AnimationClip>(raw);
  };
  try {
    return AnimatorController::Parse(AnimationJson::ReadFile(src.path), src.file, resolver);
  } catch (const AnimationLoadError& e) {
    error = e.what();
    return nullptr;
  }
}

bool Register() {
  // A clip file is "X.clip.json" and a controller "X.controller.json"; the field's type picks the kind.
  AssetLoaders::Register<AnimationClip>("AnimationClip", {".json"}, LoadClip);
  AssetLoaders::Register<AnimatorController>("AnimatorController", {".json"}, LoadController);
  FieldTypes::Register<AnimationCurve>(
      [](const Json& j, AnimationCurve& out, ReadContext& ctx) {
        try {
          out = AnimationJson::Curve(j, "", "");
          return true;
        } catch (const AnimationLoadError& e) {
          return ctx.Fail(Problem(e));
        }
      },
      [](const AnimationCurve& c, const WriteContext&) {
        Json keys = Json::array();
        for (const Keyframe& k : c.keys())
          keys.push_back({{"time", k.time},
                          {"value", k.value},
                          {"inTangent", k.inTangent},
                          {"outTangent", k.outTangent}});
        return Json{{"keys", keys}};
      });
  RegisterComponent<Animator>("Animator", [](auto& b, TypeInfo&) {
    b.template Property<std::shared_ptr<const AnimatorController>>(
        "controller", [](const Animator& a) { return a.runtimeAnimatorController(); },
        [](Animator& a, const std::shared_ptr<const AnimatorController>& c) {
          a.SetRuntimeAnimatorController(c);
        });
    b.template Property<float>(
        "speed", [](const Animator& a) { return a.speed(); },
        [](Animator& a, const float& v) { a.SetSpeed(v); });
    b.template Property<AnimatorUpdateMode>(
        "updateMode", [](const Animator& a) { return a.updateMode(); },
        [](Animator& a, const AnimatorUpdateMode& v) { a.SetUpdateMode(v); });
  });
  return true;
}

[[maybe_unused]] const bool registered = Register();

}  // namespace

}  // namespace Engine
