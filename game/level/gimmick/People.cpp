#include "game/level/gimmick/People.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/rx/Rx.h"
#include "game/actor/Event.h"
#include "game/actor/Provider.h"
#include "game/core/GameController.h"
#include "game/foundation/Def.h"
#include "game/foundation/Instance.h"

namespace Frostline::App::Game::Gimmick {

namespace {

constexpr float kCheerSec = 1.5f;

}  // namespace

const Engine::AnimationCurve& People::CurveIdle() {
  static const Engine::AnimationCurve curve{{0.0f, 0.8f}, {0.5f, 0.9f}, {1.0f, 0.8f}};
  return curve;
}

const Engine::AnimationCurve& People::CurveSuccess() {
  static const Engine::AnimationCurve curve{{0.0f, 0.8f}, {0.25f, 1.0f}, {0.5f, 0.8f}, {0.75f, 1.0f},
                                            {1.0f, 0.8f}, {1.25f, 1.0f}, {1.5f, 0.8f}};
  return curve;
}

void People::Start() {
  CurveIdle();
  CurveSuccess();
  cheer_ = false;
  visible_ = false;
  delay_ = _Delay.Random();
  timer_ = delay_;
  Engine::GameObject* player = Def::Player();
  Actor::Provider* hub = player ? player->GetComponent<Actor::Provider>() : nullptr;
  if (!hub) return;
  hub->OnEventObservable()
      .Where([](Actor::Event e) { return e == Actor::Event::PoseSuccessRewarded; })
      .Delay(delay_)
      .Subscribe([this] {
        cheer_ = true;
        timer_ = 0.0f;
      })
      .AddTo(*this);
}

bool People::InView() const {
  const Engine::Camera* cam = Engine::Camera::main();
  if (!cam) return false;
  const Engine::Vector3 v = cam->WorldToViewportPoint(transform()->position());
  // A little margin: the spectator's body reaches past its foot point.
  return v.z > cam->nearClipPlane && v.z < cam->farClipPlane && v.x > -0.2f && v.x < 1.2f && v.y > -0.2f &&
         v.y < 1.4f;
}

void People::Update() {
  Manager::GameController* game = Instance::game();
  if (!game || !game->IsPlayable()) return;
  visible_ = InView();
  timer_ += Engine::Time::deltaTime();
  float scale = -1.0f;
  if (!cheer_) {
    while (timer_ >= 1.0f) timer_ -= 1.0f;
    if (visible_) scale = CurveIdle().Evaluate(timer_);
  } else {
    if (visible_) scale = CurveSuccess().Evaluate(timer_);
    if (timer_ >= kCheerSec) {
      timer_ -= kCheerSec;
      cheer_ = false;
    }
  }
  if (scale > 0.0f) {
    Engine::Vector3 s = transform()->localScale();
    s.y = scale;
    transform()->SetLocalScale(s);
  }
}

}  // namespace Frostline::App::Game::Gimmick

FL_TYPE(Frostline::App::Game::Gimmick::People)
