#pragma once
// Asks for a store review after the listed stage numbers, once one of the trigger objects shows
// (for instance the result screen's next button). Systems of version 21 or more get the store's
// in-app review sheet; older ones the game's own prompt, whose decide button opens the store page.
#include <memory>
#include <vector>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/rx/Subscription.h"
#include "game/core/data/DataSystem.h"

namespace Engine {
class Button;
class Transform;
}  // namespace Engine

namespace Frostline::App::Presenter {

class Review : public Engine::Behaviour {
 public:
  FL_FIELDS(_DataSystem, _Triggers, _Root, _BtnDecide, _BtnCancel)
  std::shared_ptr<Data::DataSystem> _DataSystem;
  std::vector<Engine::Ref<Engine::Transform>> _Triggers;
  Engine::Ref<Engine::Transform> _Root;  // the game's own prompt
  Engine::Ref<Engine::Button> _BtnDecide;
  Engine::Ref<Engine::Button> _BtnCancel;

  // From this system version on the store's in-app review is used.
  static constexpr float InAppReviewMinVersion = 21.0f;

  // The in-app review routine has finished (launched and closed, or ended on an error).
  bool IsInAppReviewDone() const { return inAppDone_; }

 protected:
  void Start() override;

 private:
  void Handle();
  void Request();
  void RunInAppReview();
  void HidePrompt();

  Engine::Subscription watch_;
  bool inAppDone_ = false;
};

}  // namespace Frostline::App::Presenter
