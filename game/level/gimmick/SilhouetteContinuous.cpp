/*
 * Builds a row of pose gates from one collider template and scores them one contact at a time.
 * UpdatePath lays out the segments' course points, Start turns each point into a root object with
 * its own collider, board, figure and heart, and OnSegment matches a touched collider back to its
 * segment. `started_` divides the two uses of UpdatePath: before it the list is rebuilt,
 * afterwards the existing segments are just moved. `wrongPose_` is shared by the whole row, so one
 * mistake affects every later segment.
 */
#include "game/level/gimmick/SilhouetteContinuous.h"

#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/actor/DataActor.h"
#include "game/actor/Provider.h"
#include "game/core/GameController.h"
#include "game/core/res/Holder.h"
#include "game/core/res/Loader.h"
#include "game/foundation/Define.h"
#include "game/foundation/Instance.h"
#include "game/level/gimmick/IVisibler.h"
#include "game/level/gimmick/ObstacleUtil.h"

namespace Frostline::App::Game::Gimmick {

namespace {

constexpr int kAttack = Engine::Animator::StringToHash("Attack");

// A copy of the segment collider template on `dst` (box, sphere or capsule).
Engine::Collider* CopyCollider(const Engine::Collider& src, Engine::GameObject& dst) {
  // Stays null for any other shape; a segment left without a collider cannot be matched by
  // OnSegment.
  Engine::Collider* out = nullptr;
  if (auto* box = dynamic_cast<const Engine::BoxCollider*>(&src)) {
    auto* c = dst.AddComponent<Engine::BoxCollider>();
    c->SetSize(box->size());
    out = c;
  } else if (auto* sphere = dynamic_cast<const Engine::SphereCollider*>(&src)) {
    auto* c = dst.AddComponent<Engine::SphereCollider>();
    c->SetRadius(sphere->radius());
    out = c;
  } else if (auto* capsule = dynamic_cast<const Engine::CapsuleCollider*>(&src)) {
    auto* c = dst.AddComponent<Engine::CapsuleCollider>();
    c->SetRadius(capsule->radius());
    c->SetHeight(capsule->height());
    c->SetDirection(capsule->direction());
    out = c;
  }
  // The trigger flag and centre are common to the three shapes, so they are copied once here.
  if (out) {
    out->SetIsTrigger(src.isTrigger());
    out->SetCenter(src.center());
  }
  return out;
}

}  // namespace

void SilhouetteContinuous::UpdatePath() {
  if (!_Lanesmith) {
    if (Engine::Transform* parent = transform()->parent())
      _Lanesmith.Reset(parent->gameObject()->GetComponentInChildren<Actor::Lanesmith>(true));
  }
  Actor::Lanesmith* lane = _Lanesmith.Get();
  if (!lane) return;
  // The branches must be set up before any road data or point query uses them, in both paths
  // below.
  for (auto& b : lane->Branches()) b.Setup(*lane);
  // Each segment keeps the distance it was given at the start, so later changes to `_Pos`,
  // `_Interval` or `_Num` do not reshape the row. Rebuilding the list here would also lose the
  // references to the built objects.
  if (started_) {
    // The segments exist: move them along with the course.
    for (SilhouetteData& s : _Silhouettes) {
      lane->GetPointDirection(s.RoadData);
      if (Engine::GameObject* root = s.Root.Get()) {
        root->transform()->SetPosition(s.RoadData.Pos);
        root->transform()->SetRotation(ObstacleUtil::Facing(s.RoadData.Dir));
      }
    }
    return;
  }
  _Silhouettes.clear();
  // A negative `_Num` gives an empty row, and the loop below then does not run.
  _Silhouettes.resize(static_cast<size_t>(std::max(0, _Num)));
  for (int i = 0; i < _Num; ++i) {
    Actor::Lanesmith::RoadData& road = _Silhouettes[static_cast<size_t>(i)].RoadData;
    // With `_Pos` 100 and `_Interval` 0.5, the segments stand at 100, 100.5, 101 and so on, the
    // tenth at 104.5.
    road.SetDist(_Pos + _Interval * static_cast<float>(i));
    road.IsBranch = _IsBranch;
    road.Setup(lane->Branches());
    lane->GetPointDirection(road);
  }
}

void SilhouetteContinuous::BuildSegment(SilhouetteData& s, size_t index, const Engine::Collider& tpl,
                                        const std::shared_ptr<Engine::Prefab>& board,
                                        const std::shared_ptr<Engine::Prefab>& shadow,
                                        const std::shared_ptr<Engine::Prefab>& heart) {
  Engine::GameObject* root = Engine::GameObject::Create(std::to_string(index));
  // The parent is set before the world position and rotation, so these are what the root ends up
  // with wherever the row itself stands.
  root->transform()->SetParent(transform(), false);
  root->transform()->SetPosition(s.RoadData.Pos);
  root->transform()->SetRotation(ObstacleUtil::Facing(s.RoadData.Dir));
  s.Root = root;

  // The collider gets an object of its own with the template's name, layer and local placement, so
  // it sits in the segment as the template does under its parent.
  Engine::GameObject* col = Engine::GameObject::Create(tpl.gameObject()->name());
  col->SetLayer(tpl.gameObject()->layer());
  col->transform()->SetParent(root->transform(), false);
  col->transform()->SetLocalPosition(tpl.transform()->localPosition());
  col->transform()->SetLocalRotation(tpl.transform()->localRotation());
  s.Collider = CopyCollider(tpl, *col);

  if (board) {
    if (Engine::GameObject* b = Engine::Instantiate(*board, root->transform(), false)) {
      SilhouetteUtil::ToReflection(*b);
      s.Board = b;
      s.BoardAnim = b->GetComponentInChildren<Engine::Animator>(true);
      if (_DataGame) s.Boyon = SilhouetteUtil::BoyonData(_DataGame->BoardShake, b);
    }
  }
  if (shadow) {
    if (Engine::GameObject* f = Engine::Instantiate(*shadow, root->transform(), false)) {
      s.Shadow = f;
      s.ShadowAnim = f->GetComponentInChildren<Engine::Animator>(true);
      // The row opens with the first figure alone; OnSegment shows the next one as each segment is
      // cleared.
      f->SetActive(index == 0);
    }
  }
  if (heart) {
    if (Engine::GameObject* h = Engine::Instantiate(*heart, root->transform(), false)) {
      h->SetActive(false);
      s.Heart = h->GetComponentInChildren<Heart>(true);
      if (Heart* made = s.Heart.Get()) made->SetMaterial();  // now, with the stage, not when it is won
    }
  }
}

void SilhouetteContinuous::Start() {
  if (!_DataGame) _DataGame = Res::Loader::Load<Frostline::Data::DataGame>("DataGame", gameObject());
  // Must run while `started_` is still false, or the segments would not be created. Without a
  // course the list stays empty and nothing is built below.
  UpdatePath();
  if (Manager::GameController* game = Instance::game()) game->HeartMax += _Num;

  // Looked up before the segments exist, so the search cannot return one of the copies.
  Engine::Collider* tpl = GetComponentInChildren<Engine::Collider>(true);
  const int set = Instance::game() ? Instance::game()->PoseSet : 0;
  const auto shadows = Res::TemplateArrayHolder::Get(Define::Path::Shadow(set), gameObject());
  const auto boards = Res::TemplateArrayHolder::Get(Define::Path::Board(set), gameObject());
  const auto hearts = Res::TemplateArrayHolder::Get(Define::Path::HeartSet, gameObject());
  if (tpl) {
    for (size_t i = 0; i < _Silhouettes.size(); ++i)
      BuildSegment(_Silhouettes[i], i, *tpl, SilhouetteUtil::Pick(boards, _Pose),
                   SilhouetteUtil::Pick(shadows, _Pose), SilhouetteUtil::Pick(hearts, _Pose));
    // Switched off once the copies are made, so the template does not take hits beside them.
    tpl->gameObject()->SetActive(false);
  }
  wrongPose_ = false;
  started_ = true;

  _HitStream.Where([](const Collision::HitParam& h) { return h.HitType == Collision::HitType::Enter; })
      .Subscribe([this](const Collision::HitParam& h) { OnSegment(h); })
      .AddTo(*this);

  if (auto* visibler = GetComponent<IVisibler>()) {
    // The row reaches beyond its own position, so its length is passed on as an extra back
    // distance: 10 segments at 0.5 give 5.
    visibler->SetBackDistanceOffset(_Interval * static_cast<float>(_Num));
    visibler->OnVisibleObservable()
        .Subscribe([this](bool visible) {
          // A cleared segment has `IsActive` false, so it is switched off at the next visibility
          // event and does not come back with the rest.
          for (SilhouetteData& s : _Silhouettes)
            SilhouetteUtil::SetActive(s.Root, visible && s.IsActive);
        })
        .AddTo(*this);
  }
}

// Does nothing when the animator is gone or lacks the parameter, so boards and figures need not
// all have an Attack trigger.
void SilhouetteContinuous::Fire(const Engine::Ref<Engine::Animator>& anim, int hash) {
  Engine::Animator* a = anim.Get();
  if (a && a->HasParameter(hash)) a->SetTrigger(hash);
}

void SilhouetteContinuous::OnSegment(const Collision::HitParam& hit) {
  Actor::Provider* hub = hit.Provider.Get();
  Actor::DataActor* data = hub ? hub->GetData<Actor::DataActor>() : nullptr;
  const Engine::Collider* touched = hit.Collider.Get();
  if (!data || !touched) return;
  // Finds the uncleared segment that owns the touched collider. Reaching the end means the contact
  // belongs to no segment still open, and it is ignored.
  size_t i = 0;
  while (i < _Silhouettes.size() && !(_Silhouettes[i].IsActive && _Silhouettes[i].Collider.Get() == touched)) ++i;
  if (i == _Silhouettes.size()) return;
  SilhouetteData& s = _Silhouettes[i];

  if (data->Pose != static_cast<int>(_Pose)) {
    wrongPose_ = true;
    hub->SetAction(Actor::Action::Damage);
    SilhouetteUtil::Boyon(s.Boyon);
    return;  // the segment stays to be passed
  }

  // Both steps close the segment: the flag takes it out of the search above, and disabling the
  // collider ends further contacts.
  s.IsActive = false;
  if (Engine::Collider* c = s.Collider.Get()) c->SetEnabled(false);
  Fire(s.BoardAnim, kAttack);
  // Done before the mistake check, so the next figure still leads the skater on in a row that no
  // longer pays.
  if (i + 1 < _Silhouettes.size()) SilhouetteUtil::SetActive(_Silhouettes[i + 1].Shadow, true);
  if (wrongPose_) {
    SilhouetteUtil::SetActive(s.Shadow, false);
    return;  // one mistake and the rest of the row pays nothing
  }
  if (Heart* heart = s.Heart.Get()) {
    // Moved to the skater's body first, so the heart appears there and not at the segment.
    heart->transform()->SetPosition(SilhouetteUtil::BodyPoint(data, hub));
    heart->gameObject()->SetActive(true);
    heart->Action();
  }
  Fire(s.ShadowAnim, kAttack);
  // Goes by position in the row: with 10 segments it fires at index 9, and the return above has
  // already ruled out a row with a mistake.
  if (i + 1 == _Silhouettes.size()) hub->SetEvent(Actor::Event::PoseSuccessRewarded);
}

}  // namespace Frostline::App::Game::Gimmick

FL_TYPE(Frostline::App::Game::Gimmick::SilhouetteContinuous)
