#pragma once
// A collected diamond's flight from the course into the diamond gauge ("UI/Diamond"): it counts one
// diamond at once (shown 0.5 s later), homes on a point fixed before the main camera and fades out in
// the last tenth of the flight. Unlike the heart it keeps its colour.

#include <memory>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "game/level/gimmick/IAction.h"

namespace Frostline::App::Game::Gimmick {

class Diamond : public Engine::Behaviour, public IAction {
 public:
  std::shared_ptr<Engine::Shader> _Shader;   // draws above the scene during the flight
  Engine::Ref<Engine::Transform> _Diamond1;  // the body whose material fades
  Engine::Ref<Engine::Transform> _Diamond2;  // a second part, hidden when the flight starts
  FL_FIELDS(_Shader, _Diamond1, _Diamond2)

  void Action() override;

  bool IsFlying() const { return flying_; }
  Engine::Material* material() const { return mat_; }
  // Alpha of the body at flight time t (0..1).
  static float FlightAlpha(float t);

 private:
  Engine::Material* mat_ = nullptr;
  bool flying_ = false;
};

}  // namespace Frostline::App::Game::Gimmick
