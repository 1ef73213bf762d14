#pragma once
// The popup of the stage scene that hosts the shop: it loads the shop scene on top of the stage,
// shows the shop's picture while sliding in from the right and out again, and keeps the title's
// tap and gameplay input blocked while the shop is open.

#include <memory>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Ref.h"
#include "game/shell/UIBase.h"

namespace Engine {
class RawImage;
class RenderTexture;
}  // namespace Engine

namespace Frostline::App::Game::Shop {

class ShopScreen : public Core::UI::UIBase {
 public:
  Engine::Ref<Engine::RawImage> _TexSkin;
  FL_FIELDS(_TexSkin)

  static constexpr float SlideSec = 0.3f;
  // 640 / 1136: the reference layout's aspect.
  static constexpr float ReferenceAspect = 0.5633803f;

  // The shop camera's picture while the popup slides; made on first use, dropped after each close.
  static inline std::shared_ptr<Engine::RenderTexture> RT_Skin;

  // How far right the popup waits off screen, in reference units.
  static float SideX();
  float SlideX() const;

 protected:
  void Start() override;

 private:
  void OnOpened();
};

}  // namespace Frostline::App::Game::Shop
