/*
 * Runs one performer of the gold finish through Idle, Run and Pose. Start looks up the path, the
 * figure and the skater and subscribes to the game's completion; a gold result starts a timer that
 * calls Run. From then on Update moves the performer along the path until the distance covered
 * reaches the path's length. Skater and figure share this sequence but are animated differently:
 * goalMove_ steps through 1, 2 and 3 for the skater, while isMove_ is switched on and off for the
 * figure.
 */
#include "game/level/gimmick/GoalActor.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/rx/Rx.h"
#include "game/actor/Action.h"
#include "game/core/GameController.h"
#include "game/foundation/Instance.h"
#include "game/foundation/Tag.h"

namespace Frostline::App::Game::Gimmick {

namespace {
// A null animator or one without the parameter is skipped, so callers can pass animator()
// unchecked.
void SetInt(Engine::Animator* a, int32_t hash, int value) {
  if (a && a->HasParameter(hash)) a->SetInteger(hash, value);
}
void SetBool(Engine::Animator* a, int32_t hash, bool value) {
  if (a && a->HasParameter(hash)) a->SetBool(hash, value);
}
// Turns `t` towards `dir` in the ground plane.
void FaceLevel(Engine::Transform& t, Engine::Vector3 dir) {
  dir.y = 0.0f;
  // A direction that is zero or straight up leaves nothing after y is dropped; the old rotation is
  // then kept, as normalizing it would divide by zero.
  if (glm::length(dir) > Engine::kEpsilon) t.SetRotation(Engine::Quat::LookRotation(glm::normalize(dir)));
}
}  // namespace

Engine::Animator* GoalActor::animator() const {
  if (_IsActor) {
    // Looked up each time: a costume change replaces her model.
    const Actor::Provider* s = skater_.Get();
    return s ? s->Anim.Get() : nullptr;
  }
  return figure_.Get();
}

Engine::Transform* GoalActor::performer() const {
  Engine::Animator* a = animator();
  return a ? a->transform() : nullptr;
}

void GoalActor::Start() {
  path_ = GetComponentInChildren<Engine::PathCreator>(true);
  figure_ = GetComponentInChildren<Engine::Animator>(true);
  status_ = Status::Idle;
  distance_ = 0.0f;
  if (Engine::GameObject* p = Engine::GameObject::FindWithTag(Tag::Player))
    skater_ = p->GetComponent<Actor::Provider>();

  if (Engine::Application::systemLanguage() == Engine::SystemLanguage::ChineseSimplified && _MatPantsCN) {
    for (auto& r : _MeshPants) {
      if (Engine::Renderer* x = r.Get()) x->SetSharedMaterial(_MatPantsCN);
    }
  }

  Manager::GameController* game = Instance::game();
  if (!_IsActor) {
    if (Engine::Animator* f = figure_.Get()) f->gameObject()->SetActive(false);
    if (Actor::Provider* s = skater_.Get()) {
      // Where stands before First, so other actions are passed over until the first goal jump
      // arrives.
      s->OnActionObservable()
          .Where([](Actor::Action a) { return a == Actor::Action::GoalJump; })
          .First()
          .Subscribe([this] {
            if (Engine::Animator* f = figure_.Get()) f->gameObject()->SetActive(true);
          })
          .AddTo(*this);
    }
  }
  if (!game) return;
  // Here First stands before Where: the first completion alone is judged, and if it is not gold, a
  // later one does not start the run.
  game->OnCompletedObservable()
      .First()
      .Where([game](auto) { return game->IsGold; })
      .Subscribe([this] {
        if (_IsActor) SetInt(animator(), goalMove_, 1);
        Engine::Rx::Timer(_DelaySec).Subscribe([this] { Run(); }).AddTo(*this);
      })
      .AddTo(*this);
}

void GoalActor::Run() {
  status_ = Status::Run;
  Engine::Transform* t = performer();
  // Kept now because Update turns the figure along the path; the figure ends up facing the way it
  // stood before the run.
  finalFacing_ = t ? t->forward() : Engine::Vec3::forward;
  if (_IsActor) {
    SetInt(animator(), goalMove_, 2);
    // The skater's final facing is fixed in the world, 80 degrees about the up axis from world
    // forward, whatever way she faced at the start.
    finalFacing_ = Engine::Quat::AngleAxis(80.0f, Engine::Vec3::up) * Engine::Vec3::forward;
  } else {
    SetBool(animator(), isMove_, true);
  }
}

void GoalActor::Update() {
  if (status_ != Status::Run) return;
  Engine::Transform* t = performer();
  const Engine::PathCreator* creator = path_.Get();
  if (!t || !creator) return;
  const Engine::VertexPath& path = creator->path();
  // With _Speed 3, a frame of 0.02 s adds 0.06 units, so a path of 6 units takes about 2 s.
  distance_ += _Speed * Engine::Time::deltaTime();
  t->SetPosition(path.GetPointAtDistance(distance_));
  FaceLevel(*t, path.GetDirectionAtDistance(distance_));
  if (distance_ >= path.length()) {
    status_ = Status::Pose;
    if (_IsActor) {
      SetInt(animator(), goalMove_, 3);
    } else {
      SetBool(animator(), isMove_, false);
    }
    // Must follow the path-facing call above, which would otherwise decide the facing in the pose.
    FaceLevel(*t, finalFacing_);
  }
}

}  // namespace Frostline::App::Game::Gimmick

FL_TYPE(Frostline::App::Game::Gimmick::GoalActor)
