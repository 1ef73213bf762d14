#pragma once
// The dimmer behind popups. Every frame it shows itself when a watched screen is shown, sits right
// behind the top-most one, and is drawn at full alpha for screens that want a mask, or at 1/255
// (invisible, still catching touches) for those that do not.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class Image;
class Transform;
}  // namespace Engine

namespace Frostline::Core::UI {

class UIBase;

class PopupBg : public Engine::Behaviour {
 public:
  static constexpr float HiddenAlpha = 1.0f / 255.0f;

  Engine::GameObject* RootObject() const;
  Engine::Image* Dimmer() const { return image_.Get(); }
  float FullAlpha() const { return fullAlpha_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  Engine::Ref<Engine::Transform> node_;
  Engine::Ref<Engine::Transform> root_;
  Engine::Ref<Engine::Image> image_;
  float fullAlpha_ = 1.0f;
  std::vector<Engine::Ref<UIBase>> screens_;
};

}  // namespace Frostline::Core::UI
