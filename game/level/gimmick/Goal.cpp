/*
 * Runs the end of a level as a chain of steps. Start fixes the points and waits for the first
 * player hit, and Trigger then sets the skater's action and begins moving the camera rig. Once
 * that move is done, following_ lets LateUpdate call Follow whenever she has changed place. If the
 * game is gold when she finishes, GoldView stops the following and takes the rig over.
 */
#include "game/level/gimmick/Goal.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/actor/Action.h"
#include "game/actor/DataActor.h"
#include "game/actor/collision/Attr.h"
#include "game/core/GameController.h"
#include "game/foundation/Instance.h"

namespace Frostline::App::Game::Gimmick {

namespace {
constexpr float kCameraMoveSec = 0.5f;
}  // namespace

// From (0, 0, 0) to (0, 0, 10), a p of (0, 3, 4) gives 40 / 100 = 0.4. The result is not clamped
// here: a p before the first point gives a negative value. Fewer than two points, or ends that
// coincide, give 0, which avoids a division by zero.
float Goal::Progress(const std::vector<Engine::Vector3>& points, const Engine::Vector3& p) {
  if (points.size() < 2) return 0.0f;
  const Engine::Vector3 a = points.front();
  const Engine::Vector3 ab = points.back() - a;
  const float len2 = glm::dot(ab, ab);
  if (len2 <= Engine::kEpsilon) return 0.0f;
  return glm::dot(p - a, ab) / len2;
}

void Goal::Start() {
  points_.clear();
  for (const auto& t : _PosList) {
    if (const Engine::Transform* x = t.Get()) points_.push_back(x->position());
  }
  if (Engine::Transform* eft = _EftPerfect.Get()) eft->gameObject()->SetActive(false);

  static constexpr int player = 1 << static_cast<int>(Collision::Attr::Player);
  _HitStream.Where([](const Collision::HitParam& h) { return (h.Attr & player) != 0; })
      .First()
      .Subscribe([this](const Collision::HitParam& h) {
        if (Actor::Provider* prov = h.Provider.Get()) Trigger(*prov);
      })
      .AddTo(*this);
}

void Goal::Trigger(Actor::Provider& skater) {
  triggered_ = true;
  skater_ = &skater;
  // The points go in before the action changes, so whatever GoalJump sets off finds them ready.
  if (auto* data = skater.GetData<Actor::DataActor>()) data->GoalPosList = points_;
  skater.SetAction(Actor::Action::GoalJump);

  // Subscribed before the camera part, whose early return would otherwise cost her the gold
  // effect.
  skater.OnActionObservable()
      .Where([](Actor::Action a) { return a == Actor::Action::Finish; })
      .First()
      .Subscribe([this] {
        Manager::GameController* game = Instance::game();
        if (game && game->IsGold) GoldView();
      })
      .AddTo(*this);

  Engine::Camera* cam = Engine::Camera::main();
  Engine::Transform* rig = cam ? cam->transform()->parent() : nullptr;
  Engine::Transform* start = _CameraPosStart.Get();
  if (!rig || !start) return;
  rig_ = rig;
  // Moved out from under its old parent, the rig is no longer carried along by it.
  rig->SetParent(transform()->parent(), true);
  Engine::Tweens::Rotate(*rig, Engine::Quat::ToEuler(start->rotation()), kCameraMoveSec);
  Engine::Ref<Goal> self(this);
  Engine::Tweens::Move(*rig, start->position(), kCameraMoveSec).OnComplete([self] {
    Goal* g = self.Get();
    if (!g) return;
    // Following starts only after the move is done, so that the tween and Follow don't both set
    // the rig's position.
    g->following_ = true;
    if (Actor::Provider* s = g->skater_.Get()) {
      g->lastSkaterPos_ = s->transform()->position();
      g->Follow();
    }
  });
}

void Goal::LateUpdate() {
  if (!following_) return;
  Actor::Provider* s = skater_.Get();
  if (!s) return;
  const Engine::Vector3 p = s->transform()->position();
  if (p == lastSkaterPos_) return;
  lastSkaterPos_ = p;
  Follow();
}

void Goal::Follow() {
  Engine::Transform* rig = rig_.Get();
  Engine::Transform* a = _CameraPosStart.Get();
  Engine::Transform* b = _CameraPosEnd.Get();
  if (!rig || !a || !b) return;
  const float t = Engine::Mathf::Clamp01(Progress(points_, lastSkaterPos_));
  rig->SetPosition(Engine::Vec3::Lerp(a->position(), b->position(), t));
  rig->SetRotation(Engine::Quat::Lerp(a->rotation(), b->rotation(), t));
}

void Goal::GoldView() {
  // Cleared first, or LateUpdate would pull the rig back towards the stairs.
  following_ = false;
  if (Engine::Transform* rig = rig_.Get()) {
    if (Engine::Transform* gold = _CameraPosGold.Get()) {
      // Tweens still running on the rig would work against the two started next.
      Engine::Tweens::KillTarget(rig);
      Engine::Tweens::Move(*rig, gold->position(), kCameraMoveSec);
      Engine::Tweens::Rotate(*rig, Engine::Quat::ToEuler(gold->rotation()), kCameraMoveSec);
    }
  }
  // The effect shows even when the rig or the gold position is missing.
  if (Engine::Transform* eft = _EftPerfect.Get()) eft->gameObject()->SetActive(true);
}

}  // namespace Frostline::App::Game::Gimmick

FL_TYPE(Frostline::App::Game::Gimmick::Goal)
