/*
 * Drives an object along a course with one distance cursor, road_, which is advanced and then
 * turned into a position and a facing. OnAction does what happens once on entering an action,
 * mostly starting tweens, while Update runs the movement of the current action each frame. The two
 * meet in road_, data_->Speed and hopHeight_, which tweens write and the per-frame code reads.
 * Combo, slope and goal jumps lift only the model under the moving root; the knock-back hop lifts
 * the root itself. The camera rig is parented to the model for combo and slope jumps and handed
 * back afterwards.
 */
#include "game/actor/Mover.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"
#include "engine/path/RoadMeshCreator.h"
#include "engine/render/Camera.h"
#include "engine/rx/Rx.h"
#include "engine/tween/Tweens.h"
#include "game/actor/DataActor.h"
#include "game/actor/Provider.h"
#include "game/core/GameController.h"
#include "game/core/TimeController.h"
#include "game/core/data/DataGame.h"
#include "game/foundation/Instance.h"

namespace Frostline::App::Game::Actor {

using Engine::Vector3;
using Manager::GameController;

namespace {

// Length of the smooth turn after a path change. At 60 degrees per second it covers about 60
// degrees; whatever is left is snapped when the timer runs out.
constexpr float kTurnSeconds = 1.0f;
constexpr float kTurnRadiansPerSecond = 1.0471976f;  // 60 degrees per second
// A distance along the road past SlopePos, not a time.
constexpr float kSlopeRewardAt = 1.258f;
constexpr float kGoalApproachSec = 0.5f;

bool IsBonus() { return GameController::GameMode == GameMode::Bonus; }

// A direction of nearly zero length gives no usable rotation, so the old facing is kept.
void Face(Engine::Transform& t, const Vector3& dir) {
  if (glm::dot(dir, dir) > 1e-12f) t.SetRotation(Engine::Quat::LookRotation(dir, Engine::Vec3::up));
}

void SetLocalHeight(Engine::Transform& t, float y) {
  Vector3 p = t.localPosition();
  p.y = y;
  t.SetLocalPosition(p);
}

// Height over one goal hop, by the hop's fraction.
const Engine::AnimationCurve& HopCurve() {
  static const Engine::AnimationCurve curve{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}};
  return curve;
}

}  // namespace

Mover::Mover() = default;
Mover::~Mover() = default;

// Looked up on each call, because the hub replaces Anim when the skin changes. Null without a hub
// or animator, so callers check it.
Engine::Transform* Mover::model() const {
  const Provider* hub = hub_.Get();
  const Engine::Animator* anim = hub ? hub->Anim.Get() : nullptr;
  return anim ? anim->transform() : nullptr;
}

float Mover::BaseSpeed() const {
  const auto& p = hub_->DataParam();
  return IsBonus() ? p.BonusMoveSpeed : p.MoveSpeed;
}

void Mover::Start() {
  hub_ = GetComponent<Provider>();
  Provider* hub = hub_.Get();
  data_ = hub ? std::dynamic_pointer_cast<DataActor>(hub->Data) : nullptr;

  course_ = _Lanesmith;
  if (!course_) {
    for (Lanesmith* l : gameObject()->world()->FindObjectsOfType<Lanesmith>()) {
      if (l->GetComponent<Engine::RoadMeshCreator>()) {
        course_ = l;
        break;
      }
    }
  }
  if (Lanesmith* course = course_.Get()) {
    // Setup computes each DistStart, which road_.Setup sorts by, so the branches must come first.
    for (auto& b : course->Branches()) b.Setup(*course);
    road_.Setup(course->Branches());
    course->GetPointDirection(road_);
    transform()->SetPosition(road_.Pos);
    Face(*transform(), road_.Dir);
  }

  if (Engine::Camera* cam = GetComponentInChildren<Engine::Camera>(true)) {
    cameraRig_ = cam->transform()->parent();
    if (cameraRig_) rigHome_ = cameraRig_->parent();
  }
  if (hub) {
    capsule_ = dynamic_cast<Engine::CapsuleCollider*>(hub->ColliderAttack.Get());
    if (Engine::CapsuleCollider* c = capsule_.Get()) {
      // Taken after she was placed on the course, so the first physics step does not stretch the
      // capsule from her authored position.
      capsulePrev_ = c->transform()->position();
      capsuleCenter_ = c->center();
    }
    hub->OnActionObservable().Subscribe([this](Action a) { OnAction(a); }).AddTo(*this);
    hub->OnEventObservable()
        .Where([this](Event e) { return e == Event::PoseSuccess && combo_; })
        .Subscribe([] { Instance::time()->Restore(Manager::TimePriority::Default); })
        .AddTo(*this);
  }
}

// --- Every frame -----------------------------------------------------------------------------

void Mover::Update() {
  Provider* hub = hub_.Get();
  if (!hub || !data_ || !course_ || !hub->IsPlayable || hub->Status() != Status::Fine) return;
  const float dt = Engine::Time::deltaTime();
  switch (hub->Action()) {
    case Action::Move:
      Move(dt);
      if (data_->IsSpin) Spin(dt);
      break;
    case Action::GoalJump:
      Spin(dt);
      break;
    case Action::Combo:
      Combo(dt);
      break;
    case Action::SlopeJump:
      SlopeJump(dt);
      break;
    case Action::Damage:
    case Action::Damage2:
      Damaged(dt);
      break;
    default:
      break;
  }
}

void Mover::Move(float dt) {
  const auto& p = hub_->DataParam();
  const bool bonus = IsBonus();
  const float base = bonus ? p.BonusMoveSpeed : p.MoveSpeed;
  const float add = bonus ? p.BonusAddSpeed : p.AddSpeed;
  const float max = bonus ? p.BonusSpeedMax : p.SpeedMax;
  // Recomputed from the success count on every Move frame: base 5, add 0.5 and 4 successes give 7,
  // or 6 if the maximum is 6. Speeds set by tweens therefore last only while another action runs.
  data_->Speed = std::min(max, base + add * static_cast<float>(data_->PoseSuccessCount));

  road_.SetDist(road_.Dist() + data_->Speed * dt);
  // Needs the old and new distance from SetDist, and must decide the fork before GetPointDirection
  // advances the branch state.
  road_.CheckBranch(data_->Pose, 1.0f);
  data_->RoadDistance.SetValue(road_.Dist());
  course_->GetPointDirection(road_);
  Engine::Transform& t = *transform();
  t.SetPosition(road_.Pos);

  // After a path change she turns smoothly instead of snapping to the new direction.
  if (road_.IsOnBranch != onBranch_) {
    turnTimer_ = kTurnSeconds;
    onBranch_ = road_.IsOnBranch;
  }
  if (turnTimer_ > 0.0f) {
    // The step is converted to degrees: at dt 0.02 she turns by at most 1.2 degrees.
    const Vector3 f = Engine::Vec3::RotateTowards(t.forward(), road_.Dir,
                                                  dt * kTurnRadiansPerSecond * Engine::kRad2Deg, 0.0f);
    Face(t, f);
    turnTimer_ -= dt;
  } else {
    Face(t, road_.Dir);
  }
}

void Mover::Spin(float dt) {
  if (Engine::Transform* m = model())
    m->Rotate(Engine::Vec3::up, hub_->DataParam().SpinSpeed * dt, Engine::Space::Self);
}

// Uses data_->Speed as it stands, so a tween on that field slows or speeds her up here without
// touching the cursor.
void Mover::Follow(float dt) {
  road_.SetDist(road_.Dist() + data_->Speed * dt);
  Place();
}

void Mover::Place() {
  course_->GetPointDirection(road_);
  transform()->SetPosition(road_.Pos);
  Face(*transform(), road_.Dir);
}

void Mover::Combo(float dt) {
  Follow(dt);
  const auto& p = hub_->DataParam();
  const float d = road_.Dist();
  // The height has two halves, each read by its own 0 to 1 fraction. With a = 10, b = 14 and
  // JumpComboDistance2 = 6 the jump ends at 20: distance 12 reads the first curve at 0.5, distance
  // 17 the second at 0.5.
  const float a = data_->JumpComboDistA;
  const float b = data_->JumpComboDistB;
  const float end = b + p.JumpComboDistance2;
  const float h = d < b ? p.JumpComboYBefore.Evaluate(Engine::Mathf::InverseLerp(a, b, d))
                        : p.JumpComboYAfter.Evaluate(Engine::Mathf::InverseLerp(b, end, d));
  if (Engine::Transform* m = model()) SetLocalHeight(*m, h);
  if (d >= end) {
    // Cleared so that a later pose success or fall no longer touches the time scale on behalf of
    // this combo.
    combo_ = false;
    RigHome();
    hub_->SetAction(Action::Move);
  }
}

void Mover::SlopeJump(float dt) {
  Follow(dt);
  const float d = road_.Dist();
  // The curve's time axis is read as distance past SlopePos. Before the slope starts, t stays 0.
  const float t = std::max(0.0f, d - data_->SlopePos);
  if (Engine::Transform* m = model()) SetLocalHeight(*m, data_->JumpCurve.Evaluate(t));
  // The jump counts as a rewarded success at its height point; a curve ending before that
  // point never pays, however long the last frame.
  if (!slopeRewarded_ && t >= kSlopeRewardAt && slopeEnd_ >= kSlopeRewardAt) {
    // Set before the event goes out, so one jump pays once; OnAction clears it for the next jump.
    slopeRewarded_ = true;
    hub_->SetEvent(Event::PoseSuccessRewarded);
    // Subscribers to the event may have changed her action. The landing below must not overwrite
    // that with Move.
    if (!hub_ || hub_->Action() != Action::SlopeJump) return;
  }
  // With SlopePos 40 and a last key at 3 she lands at 43. A curve without keys ends as soon as she
  // reaches SlopePos.
  if (d >= data_->SlopePos + slopeEnd_) {
    RigHome();
    if (Engine::Transform* m = model()) m->SetLocalRotation(Engine::Quat::identity);
    hub_->SetAction(Action::Move);
  }
}

void Mover::Damaged(float dt) {
  // Follow puts her back on the course height each frame, so the hop offset is added afresh and
  // does not build up.
  Follow(dt);
  // The hop rides on the course height.
  transform()->SetPosition(road_.Pos + Engine::Vec3::up * hopHeight_);
}

// --- Every physics step ----------------------------------------------------------------------

void Mover::FixedUpdate() {
  Engine::CapsuleCollider* c = capsule_.Get();
  if (!c) return;
  const Vector3 now = c->transform()->position();
  const float m = glm::length(now - capsulePrev_);
  c->SetHeight(m);
  // The centre lies half the travelled length behind the collider's origin: after moving 0.4 the
  // height is 0.4 and the centre z is -0.2, which spans local z from 0 back to -0.4.
  c->SetCenter({capsuleCenter_.x, capsuleCenter_.y, -0.5f * m});
  capsulePrev_ = now;
}

// --- Entering actions ------------------------------------------------------------------------

void Mover::OnAction(Action action) {
  if (!data_ || !hub_) return;
  switch (action) {
    case Action::Combo:
      combo_ = true;
      RigToModel();
      Instance::time()->Change(hub_->DataParam().JumpComboTimeScale, Manager::TimePriority::Default);
      break;
    case Action::SlopeJump: {
      RigToModel();
      const auto& keys = data_->JumpCurve.keys();
      slopeEnd_ = 0.0f;
      for (const auto& k : keys) slopeEnd_ = std::max(slopeEnd_, k.time);
      slopeRewarded_ = false;
      break;
    }
    case Action::Damage:
      StartKnockBack();
      break;
    case Action::Damage2:
      if (combo_) {
        Instance::time()->Restore(Manager::TimePriority::Default);
        if (Engine::Transform* m = model()) {
          // The camera rig goes home only once the model is down, so the view sinks with her
          // instead of staying up.
          Engine::Tweens::LocalMoveY(*m, 0.0f, 0.2f).OnComplete([this] { RigHome(); });
        } else {
          RigHome();
        }
        combo_ = false;
      }
      StartFall();
      break;
    case Action::GoalJump:
      StartGoalJump();
      break;
    case Action::Finish:
      StartFinish();
      break;
    default:
      break;
  }
}

void Mover::StartKnockBack() {
  const auto& p = hub_->DataParam();
  // With no speed, Follow adds nothing to the distance that the tween below sets. From 30 with a
  // KnockBackDistance of 4 she slides back to 26, then speeds up to the base speed and returns to
  // Move.
  data_->Speed = 0.0f;
  const float back = BaseSpeed();
  const float from = road_.Dist();
  const float speedUpSec = p.KnockBackSpeedUpSec;
  Engine::Tweens::Value(from, from - p.KnockBackDistance, p.KnockBackSec,
                        [this](const float& v) { road_.SetDist(v); })
      .SetEase(Engine::Ease::Linear)
      .SetLink(*this)
      .OnComplete([this, back, speedUpSec] {
        Engine::Tweens::Value(0.0f, back, speedUpSec, [this](const float& v) { data_->Speed = v; })
            .SetLink(*this)
            .OnComplete([this] {
              // The hub is fetched again because it may be gone by the time the tweens finish.
              if (Provider* hub = hub_.Get()) hub->SetAction(Action::Move);
            });
      });
  const float height = p.KnockBackHeight;
  // PingPong folds 0 to 2 into one hop as long as the slide: 0.5 gives half the height, 1 the full
  // height, 1.5 half again and 2 the ground.
  Engine::Tweens::Value(
      0.0f, 2.0f, p.KnockBackSec,
      [this, height](const float& v) { hopHeight_ = Engine::Mathf::PingPong(v, 1.0f) * height; })
      .SetEase(Engine::Ease::Linear)
      .SetLink(*this)
      .OnComplete([this] {
        hopHeight_ = 0.0f;
        transform()->SetPosition(road_.Pos);
      });
}

void Mover::StartFall() {
  const float s = data_->Speed;
  // With speed 6 the ease still leaves 5.25 after half a second and 0 after one second.
  Engine::Tweens::Value(s, 0.0f, 1.0f, [this](const float& v) { data_->Speed = v; })
      .SetEase(Engine::Ease::InCubic)
      .SetLink(*this);
  // The delay makes this tween take over the same field when the first one ends. She is back at
  // her old speed, and in Move, two seconds after the fall began.
  Engine::Tweens::Value(0.0f, s, 1.0f, [this](const float& v) { data_->Speed = v; })
      .SetDelay(1.0f)
      .SetEase(Engine::Ease::Linear)
      .SetLink(*this)
      .OnComplete([this] {
        if (Provider* hub = hub_.Get()) hub->SetAction(Action::Move);
      });
}

namespace {
// Hearts needed for step i, cumulative: floor(HeartMax x rate / 100).
int Need(const std::vector<int>& rates, int heartMax, int i) {
  return static_cast<int>(std::floor(static_cast<double>(heartMax) * rates[static_cast<size_t>(i)] / 100.0));
}
// Price of step i alone. With HeartMax 50 and rates 10 and 25 the cumulative needs are 5 and 12,
// so the steps cost 5 and 7; rounding does not add up over the steps. An index outside the list
// costs 0.
int Cost(const std::vector<int>& rates, int heartMax, int i) {
  const int n = static_cast<int>(rates.size());
  if (i < 0 || i >= n) return 0;
  return Need(rates, heartMax, i) - (i > 0 ? Need(rates, heartMax, i - 1) : 0);
}
}  // namespace

void Mover::StartGoalJump() {
  if (data_->GoalPosList.empty()) return;
  // Point 0 is only the approach; step i lands on point i + 1, so n steps need n + 1 points.
  // Update merely spins the model in this action, which leaves the position to the tweens.
  Engine::Tweens::Move(*transform(), data_->GoalPosList[0], kGoalApproachSec).OnComplete([this] {
    GoalStep(0);
  });
}

void Mover::GoalStep(int i) {
  Provider* hub = hub_.Get();
  if (!hub || !data_) return;
  GameController* game = Instance::game();
  const auto& rates = hub->DataParam().GoalHeartRates;
  const int n = static_cast<int>(rates.size());
  const int heartMax = game->HeartMax;
  const int held = game->HeartNum();
  const int cost = Cost(rates, heartMax, i);
  if (i < n && held >= cost && static_cast<size_t>(i + 1) < data_->GoalPosList.size()) {
    game->GoalStepNum += 1;
    // The usual price is this step alone: 15 held with costs 5 and 7 gives 5. With 8 held the two
    // steps together exceed the count, so 12 is asked for. The last step takes all that is held.
    int amount = cost;
    if (i + 1 == n) {
      amount = held;
    } else if (cost + Cost(rates, heartMax, i + 1) > held) {
      // A jump that cannot pay for the next step too empties the count.
      amount = cost + Cost(rates, heartMax, i + 1);
    }
    const float sec = hub->DataParam().GoalJumpSec;
    Engine::Tweens::Move(*transform(), data_->GoalPosList[static_cast<size_t>(i + 1)], sec)
        .OnComplete([this, i] { GoalStep(i + 1); });
    if (Engine::Transform* m = model()) {
      // The tween holds a raw pointer to the model, so it is linked to the model rather than to
      // this object.
      Engine::Tweens::Value(0.0f, 1.0f, sec,
                            [m](const float& u) { SetLocalHeight(*m, HopCurve().Evaluate(u)); })
          .SetEase(Engine::Ease::Linear)
          .SetTarget(m)
          .SetLink(*m);
    }
    game->AddHeart(-amount, 0.0f);
    return;
  }
  // Reached when a step is missing, too dear or has no landing point. After the final step the
  // cost is 0.
  game->AddHeart(-cost, 0.0f);
  game->IsGold = game->GoalStepNum == n;
  game->SetStatus(GameStatus::Complete);
  hub->SetAction(Action::Finish);
}

void Mover::StartFinish() {
  Engine::Transform* m = model();
  if (!m) return;
  // From a full turn behind her current yaw round to 260 degrees: she turns to face the camera.
  const float yaw = m->localEulerAngles().y - 360.0f;
  // Taking off 360 degrees keeps the starting pose but lengthens the turn: yaw 90 starts at -270
  // and sweeps 530 degrees to 260.
  Engine::Tweens::Value(yaw, 260.0f, 1.0f,
                        [m](const float& y) {
                          m->SetLocalEulerAngles({0.0f, y, 0.0f});
                        })
      .SetEase(Engine::Ease::OutQuint)
      .SetLink(*m);
}

void Mover::RigToModel() {
  Engine::Transform* rig = cameraRig_.Get();
  Engine::Transform* m = model();
  // Keeps the rig's world pose, so the camera does not jump when its parent changes.
  if (rig && m) rig->SetParent(m, true);
}

void Mover::RigHome() {
  if (Engine::Transform* rig = cameraRig_.Get()) rig->SetParent(rigHome_.Get(), true);
}

}  // namespace Frostline::App::Game::Actor

FL_TYPE(Frostline::App::Game::Actor::Mover)
