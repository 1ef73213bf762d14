/*
 * Runs the goal fruit through its stages, held in action_. Start places it over the course, makes
 * the hearts in advance and subscribes to the first hit and to the skater's first move, which
 * turns Idle into Move. Update then calls Run until the road ends and FlyOn afterwards; road_
 * carries the place on the course from Start into Run. A hit leads to Burst, which releases the
 * ring in ready_ that matches the skater's pose.
 */
#include "game/level/gimmick/Fruit.h"
#include "game/level/gimmick/HeartBurst.h"

#include <algorithm>

#include "engine/assets/AssetSystem.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/path/RoadMeshCreator.h"
#include "engine/rx/Rx.h"
#include "engine/tween/Tweens.h"
#include "game/actor/Action.h"
#include "game/actor/DataActor.h"
#include "game/core/GameController.h"
#include "game/foundation/Define.h"
#include "game/foundation/Instance.h"
#include "game/foundation/Tag.h"

namespace Frostline::App::Game::Gimmick {

namespace {
// A direction of almost no length can't be normalized, so the old rotation is kept.
void Face(Engine::Transform& t, const Engine::Vector3& dir) {
  if (glm::length(dir) > Engine::kEpsilon) t.SetRotation(Engine::Quat::LookRotation(glm::normalize(dir)));
}
}  // namespace

// Levels wrap round the count: with m = 5, d = 5 gives 4 % 5 + 1 = 5, and d = 7 gives 6 % 5 + 1 =
// 2. With d = 0 the remainder is -1 and k becomes 0, which the lower bound lifts to 1.
int Fruit::SweetNumber(int d, int m) {
  int k = 0;
  if (m > 0) {
    k = (d - 1) % m;
  } else if (m == 0) {
    k = d - 1;
  }
  k += 1;
  // Lower bound first, as a plain clamp would: an empty range answers its upper end.
  if (k < 1) return 1;
  return k > m ? m : k;
}

void Fruit::Start() {
  Manager::GameController* game = Instance::game();
  // Leaves before anything is subscribed or added to HeartMax, so a bonus stage doesn't count
  // hearts that can't be won.
  if (Instance::GameMode() == GameMode::Bonus) {
    gameObject()->SetActive(false);
    return;
  }
  if (!_DataGame) _DataGame = Engine::Assets::Load<Frostline::Data::DataGame>("DataGame", gameObject());
  const auto fruit = _DataGame ? _DataGame->Fruit : Frostline::Data::DataGame::FruitData{};
  collider_ = GetComponent<Engine::Collider>();

  // The sweet of this level.
  if (Engine::Transform* root = _MeshRoot.Get()) {
    const int k = SweetNumber(game ? game->StageDisplayNo : 1, fruit.Max);
    if (auto tpl = Engine::Assets::Load<Engine::Prefab>(Define::Path::Sweet(k), gameObject())) {
      if (Engine::GameObject* m = Engine::Instantiate(*tpl, root, false)) model_ = m->transform();
    }
  }

  // The main course is the one that builds the road mesh.
  for (Actor::Lanesmith* l : gameObject()->world()->FindObjectsOfType<Actor::Lanesmith>()) {
    if (l->GetComponent<Engine::RoadMeshCreator>()) {
      course_ = l;
      break;
    }
  }
  if (Actor::Lanesmith* course = course_.Get()) {
    // The distance and the branches have to be in place before GetPointDirection, whose results
    // are read from road_ just below.
    road_.SetDist(fruit.AheadDistance);
    for (auto& b : course->Branches()) b.Setup(*course);
    road_.Setup(course->Branches());
    course->GetPointDirection(road_);
    // The fruit starts 5 units above the road and drops in half a second; OutBack carries it
    // slightly past the road height before it settles.
    transform()->SetPosition(road_.Pos + Engine::Vec3::up * 5.0f);
    Face(*transform(), road_.Dir);
    Engine::Tweens::MoveY(*transform(), road_.Pos.y, 0.5f).SetEase(Engine::Ease::OutBack);
  }

  // One ring is made for each pose but only one is released, so _HeartNum is added once.
  if (game) game->HeartMax += _HeartNum;
  PrepareHearts();
  if (Engine::GameObject* top = Engine::GameObject::FindWithTag(Tag::Game::GoalTopFloor))
    topFloor_ = top->transform();

  _HitStream.First().Subscribe([this](const Collision::HitParam& hit) { Burst(hit); }).AddTo(*this);

  if (Engine::GameObject* p = Engine::GameObject::FindWithTag(Tag::Player)) skater_ = p->GetComponent<Actor::Provider>();
  if (Actor::Provider* s = skater_.Get()) {
    s->OnActionObservable()
        .Where([](Actor::Action a) { return a == Actor::Action::Move; })
        .First()
        .Subscribe([this] {
          if (action_ == ActionType::Idle) action_ = ActionType::Move;
        })
        .AddTo(*this);
  }
}

void Fruit::Update() {
  const float dt = Engine::Time::deltaTime();
  Manager::GameController* game = Instance::game();
  // Run may switch the stage to Goal, and the test below then calls FlyOn in this same frame.
  if (action_ == ActionType::Move && game && game->IsPlayable()) Run(dt);
  if (action_ != ActionType::Goal) {
    bob_ += dt;
    // Keeps the phase between 0 and 1, one bob a second: 1.03 becomes 0.03.
    bob_ -= std::floor(bob_);
    if (Engine::Transform* m = model_.Get()) {
      Engine::Vector3 p = m->localPosition();
      p.y = _Curve.Evaluate(bob_);
      m->SetLocalPosition(p);
    }
  } else {
    FlyOn(dt);
  }
}

void Fruit::Run(float dt) {
  Actor::Lanesmith* course = course_.Get();
  if (!course || !_DataGame) return;
  const auto& f = _DataGame->Fruit;
  const Actor::Provider* s = skater_.Get();
  const bool skaterMoving = s && s->Action() == Actor::Action::Move;
  // The fruit advances by its own speed and doesn't measure the gap to the skater; while her
  // action is anything but Move it uses SpeedDamage.
  road_.SetDist(road_.Dist() + (skaterMoving ? f.Speed : f.SpeedDamage) * dt);
  course->GetPointDirection(road_);
  transform()->SetPosition(road_.Pos);
  Face(*transform(), road_.Dir);
  if (road_.IsEndPoint) {
    action_ = ActionType::Goal;
  } else if (const auto* next = road_.NextBranch()) {
    // Always the true route, whatever pose the skater holds.
    road_.IsBranch = next->IsTrueRoute;
  }
}

// The first call fixes the direction, and an empty flight_ marks that call. It aims one unit above
// the top floor, or straight ahead if there is none or the fruit is already there. Later calls
// just move along that line at twice the running speed.
void Fruit::FlyOn(float dt) {
  if (!flight_) {
    Engine::Vector3 dir = transform()->forward();
    if (const Engine::Transform* top = topFloor_.Get()) {
      const Engine::Vector3 d = top->position() + Engine::Vec3::up - transform()->position();
      if (glm::length(d) > Engine::kEpsilon) dir = glm::normalize(d);
    }
    flight_ = dir;
    if (Engine::Collider* c = collider_.Get()) c->SetEnabled(false);
  }
  const float speed = _DataGame ? _DataGame->Fruit.Speed : 0.0f;
  transform()->SetPosition(transform()->position() + *flight_ * (2.0f * speed * dt));
}

void Fruit::PrepareHearts() {
  // Every pose's ring of hearts is made with the stage, so the catch itself creates nothing.
  ready_.assign(_TemplateHeart.size(), {});
  // A negative _HeartNum would turn into a huge size_t, so it is raised to 0 first.
  hearts_.reserve(static_cast<size_t>(std::max(_HeartNum, 0)));
  for (size_t pose = 0; pose < _TemplateHeart.size(); ++pose) {
    // A missing template leaves an empty ring at its index, so the others still line up with their
    // pose.
    if (!_TemplateHeart[pose]) continue;
    for (int i = 0; i < _HeartNum; ++i) {
      Engine::GameObject* go = Engine::Instantiate(*_TemplateHeart[pose], transform(), false);
      if (!go) continue;
      go->transform()->SetLocalPosition(Engine::Vector3(0.0f, 0.5f, 0.0f));
      go->SetActive(false);
      if (Heart* h = go->GetComponentInChildren<Heart>(true)) h->SetMaterial();
      ready_[pose].emplace_back(go->transform());
    }
  }
}

// Releases the ring made for the skater's pose, or for pose B when her data can't be read. hearts_
// is filled first with the hearts found, then the fruit is hidden and the ring spread.
void Fruit::Burst(const Collision::HitParam& hit) {
  caught_ = true;
  const Actor::Provider* prov = hit.Provider.Get();
  const Actor::DataActor* data = prov ? prov->GetData<Actor::DataActor>() : nullptr;
  const int pose = data ? data->Pose : static_cast<int>(App::Pose::B);

  hearts_.clear();
  static const std::vector<Engine::Ref<Engine::Transform>> kNone;
  // A pose without a ring binds to the empty list: no hearts come out, but the fruit still
  // disappears.
  const auto& made = pose >= 0 && pose < static_cast<int>(ready_.size()) ? ready_[static_cast<size_t>(pose)] : kNone;
  for (const auto& t : made) {
    if (Engine::Transform* x = t.Get()) {
      if (Heart* h = x->gameObject()->GetComponentInChildren<Heart>(true)) hearts_.emplace_back(h);
    }
  }
  // Only the sweet vanishes at once; the fruit itself stays active until its 0.08 s hop is over.
  if (Engine::Transform* root = _MeshRoot.Get()) root->gameObject()->SetActive(false);
  Engine::Ref<Fruit> self(this);
  Engine::Tweens::LocalMoveY(*transform(), 1.0f, 0.08f).OnComplete([self] {
    if (Fruit* f = self.Get()) f->gameObject()->SetActive(false);
  });

  // Spread out in a ring with a little rise, then each flies to the counter after a short pause.
  Engine::Transform* parent = transform()->parent();
  const int n = static_cast<int>(made.size());
  for (int i = 0; i < n; ++i) {
    Engine::Transform* t = made[static_cast<size_t>(i)].Get();
    Heart* heart = t ? t->gameObject()->GetComponentInChildren<Heart>(true) : nullptr;
    // The hearts were made under the fruit, and those left there would vanish when it goes
    // inactive, so Spread is handed the fruit's own parent.
    if (heart) HeartBurst::Spread(*t, parent, *heart, i, _HeartNum);
  }
}

}  // namespace Frostline::App::Game::Gimmick

FL_TYPE(Frostline::App::Game::Gimmick::Fruit)
