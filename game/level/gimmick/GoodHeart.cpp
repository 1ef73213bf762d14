/*
 * Builds a big heart's small hearts at start and releases them when the first hit comes in the
 * matching pose. OnStart sets the material and fills hearts_ with inactive copies, OnContact
 * checks the pose, and Burst passes the copies to HeartBurst, which moves them out of this object
 * and later starts their flight. Making the copies ahead means that contact itself instantiates
 * nothing.
 */
#include "game/level/gimmick/GoodHeart.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"
#include "engine/rx/Rx.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameController.h"
#include "game/core/res/Holder.h"
#include "game/foundation/Define.h"
#include "game/foundation/Instance.h"
#include "game/level/gimmick/HeartBurst.h"

namespace Frostline::App::Game::Gimmick {

void GoodHeart::OnStart() {
  Manager::GameController* game = Instance::game();
  // Added at start, so the maximum counts these hearts whether or not they are collected.
  if (game) game->HeartMax += _HeartNum;
  Engine::Renderer* renderer = GetComponentInChildren<Engine::Renderer>(true);
  if (renderer) {
    if (auto mat =
            Res::MaterialHolder::Get(Define::Path::Heart(_Pose, game ? game->PoseSet : 0), gameObject())) {
      renderer->SetSharedMaterial(mat);
    }
  }
  // Set before the base start subscribes to visibility: if that stream emits at once, SetVisible
  // would otherwise still read false and hide the heart.
  _IsActive = true;
  _HitStream.First().Subscribe([this](const Collision::HitParam& hit) { OnContact(hit); }).AddTo(*this);
  HeartBase::OnStart();

  const int pose = static_cast<int>(_Pose);
  const float height = renderer ? renderer->transform()->position().y : transform()->position().y;
  hearts_.clear();
  // A pose outside the template list, or an empty entry, leaves hearts_ empty; a matching hit then
  // still hides the big heart but releases nothing.
  if (pose < 0 || pose >= static_cast<int>(_TemplateHeart.size()) ||
      !_TemplateHeart[static_cast<size_t>(pose)])
    return;
  for (int i = 0; i < _HeartNum; ++i) {
    Engine::GameObject* go =
        Engine::Instantiate(*_TemplateHeart[static_cast<size_t>(pose)], transform(), false);
    if (!go) continue;
    Engine::Vector3 p = go->transform()->localPosition();
    p.y = height;
    go->transform()->SetLocalPosition(p);
    go->SetActive(false);
    if (Heart* h = go->GetComponentInChildren<Heart>(true)) {
      h->SetMaterial();  // now, with the stage, rather than when it is picked up
      hearts_.emplace_back(h);
    }
  }
}

void GoodHeart::OnContact(const Collision::HitParam& hit) {
  Actor::DataActor* data = SkaterData(hit);
  // First has already used up the subscription, so returning here leaves nothing that could react
  // to a second touch.
  if (!data || data->Pose != static_cast<int>(_Pose)) return;  // taken in the wrong pose: lost for good
  if (Actor::Provider* prov = hit.Provider.Get()) prov->SetEvent(Actor::Event::Heart);
  _IsActive = false;
  Burst();
}

void GoodHeart::Burst() {
  Engine::Ref<GoodHeart> self(this);
  // _IsActive is false by now, so SetVisible deactivates the big heart after this 0.08 s move. The
  // small hearts have left it by then, as Spread reparents them at once; as children they would
  // vanish with it.
  Engine::Tweens::LocalMoveY(*transform(), 1.0f, 0.08f).OnComplete([self] {
    if (GoodHeart* g = self.Get()) g->SetVisible();
  });
  const int n = static_cast<int>(hearts_.size());
  Engine::Transform* parent = transform()->parent();
  for (int i = 0; i < n; ++i) {
    Heart* heart = hearts_[static_cast<size_t>(i)].Get();
    if (!heart) continue;
    Engine::Transform* t = heart->transform();
    // Small hearts are template roots or lie below them: move the template copy.
    while (t->parent() && t->parent() != transform()) t = t->parent();
    HeartBurst::Spread(*t, parent, *heart, i, _HeartNum);
  }
}

}  // namespace Frostline::App::Game::Gimmick

FL_TYPE(Frostline::App::Game::Gimmick::GoodHeart)
