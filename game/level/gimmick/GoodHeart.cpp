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

namespace Frostline::App::Game::Gimmick {

void GoodHeart::OnStart() {
  Manager::GameController* game = Instance::game();
  if (game) game->HeartMax += _HeartNum;
  Engine::Renderer* renderer = GetComponentInChildren<Engine::Renderer>(true);
  if (renderer) {
    if (auto mat =
            Res::MaterialHolder::Get(Define::Path::Heart(_Pose, game ? game->PoseSet : 0), gameObject())) {
      renderer->SetSharedMaterial(mat);
    }
  }
  _IsActive = true;
  _HitStream.First().Subscribe([this](const Collision::HitParam& hit) { OnContact(hit); }).AddTo(*this);
  HeartBase::OnStart();

  const int pose = static_cast<int>(_Pose);
  const float height = renderer ? renderer->transform()->position().y : transform()->position().y;
  hearts_.clear();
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
    if (Heart* h = go->GetComponentInChildren<Heart>(true)) hearts_.emplace_back(h);
  }
}

void GoodHeart::OnContact(const Collision::HitParam& hit) {
  Actor::DataActor* data = SkaterData(hit);
  if (!data || data->Pose != static_cast<int>(_Pose)) return;  // taken in the wrong pose: lost for good
  if (Actor::Provider* prov = hit.Provider.Get()) prov->SetEvent(Actor::Event::Heart);
  _IsActive = false;
  Burst();
}

void GoodHeart::Burst() {
  const Engine::AnimationCurve rise({{0.0f, 0.0f}, {0.3f, 1.0f}, {1.0f, 0.5f}});
  Engine::Ref<GoodHeart> self(this);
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
    t->gameObject()->SetActive(true);
    t->SetParent(parent, true);
    const Engine::Vector3 s = t->position();
    const Engine::Vector3 out =
        Engine::Quat::AngleAxis(360.0f / float(_HeartNum) * float(i), Engine::Vec3::up) *
        Engine::Vec3::forward;
    const Engine::Vector3 target = s + out;
    Engine::Ref<Engine::Transform> tr(t);
    Engine::Ref<Heart> h(heart);
    Engine::Tweens::Value(
        0.0f, 1.0f, 0.3f,
        [tr, s, target, rise](const float& v) {
          Engine::Transform* x = tr.Get();
          if (!x) return;
          const Engine::Vector3 up = x->parent() ? x->parent()->up() : Engine::Vec3::up;
          x->SetPosition(s + (target - s) * Engine::Mathf::Clamp01(v) + up * rise.Evaluate(v));
        })
        .SetEase(Engine::Ease::OutSine)
        .SetLink(*heart)
        .OnComplete([h] {
          Heart* small = h.Get();
          if (!small) return;
          Engine::Rx::Timer(Engine::Random::Range(0.0f, 0.3f))
              .Subscribe([h] {
                if (Heart* x = h.Get()) x->Action();
              })
              .AddTo(*small);
        });
  }
}

}  // namespace Frostline::App::Game::Gimmick

FL_TYPE(Frostline::App::Game::Gimmick::GoodHeart)
