#pragma once
// The small heart that flies from the course into the heart counter of the in-level display,
// counting one heart; it changes colour and rim in the second half of the flight and fades out.

#include <memory>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "game/foundation/Enums.h"
#include "game/level/gimmick/IAction.h"

namespace Frostline::App::Game::Gimmick {

class Heart : public Engine::Behaviour, public IAction {
 public:
  std::shared_ptr<Engine::Shader> _Shader;  // draws above the scene during the flight
  Engine::Color _Color = Engine::Color::White();
  Engine::Color _ColorRim = Engine::Color::White();
  App::Pose _Pose = App::Pose::A;
  FL_FIELDS(_Shader, _Color, _ColorRim, _Pose)

  // Starts loading the current pose set's three heart materials, owned by `owner`.
  static void PreLoad(Engine::Object* owner);
  // Gives the first renderer below a copy of this pose's heart material (once).
  void SetMaterial();
  void Action() override;

  Engine::Material* material() const { return _Mat.get(); }

  // Colour and rim at flight time t (0..1) from the start values.
  static Engine::Color FlightColor(const Engine::Color& from, const Engine::Color& to, float t);
  static Engine::Color FlightRim(const Engine::Color& from, const Engine::Color& to, float t);

 private:
  std::shared_ptr<Engine::Material> _Mat;
};

}  // namespace Frostline::App::Game::Gimmick
