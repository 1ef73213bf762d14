/*
 * Builds one pool per template in Awake, then lends effects out through Activate. A finished
 * effect calls OnFinished, which brings it back under this object and returns it to the pool it
 * came from.
 */
#include "game/core/effect/EffectSystem.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"

namespace Frostline::Core::Effect {

void EffectSystem::Awake() {
  if (!GuardDuplicate()) return;
  for (const PoolData& data : _Templates) {
    auto pool = std::make_unique<EffectPool>(data.Template, transform());
    // Set once, when the pool makes the effect: it is the same for every use.
    const int type = static_cast<int>(_Pooler.size());
    pool->onCreated = [this, type](EffectBase& effect) {
      Engine::Ref<EffectSystem> self(this);
      Engine::Ref<EffectBase> ref(&effect);
      // Holds references that are looked up again when the effect ends, because the system or the
      // effect may be gone by then.
      effect.OnFinished = [self, ref, type] {
        EffectSystem* sys = self.Get();
        EffectBase* e = ref.Get();
        if (!sys || !e) return;
        // Leaves the borrowed parent first, so that destroying that parent later does not take the
        // pooled effect with it.
        e->transform()->SetParent(sys->transform(), true);
        if (EffectPool* back = sys->pool(type)) back->Return(e);
      };
    };
    // Must follow the setting of onCreated, or the preloaded effects would have no way back to the
    // pool.
    pool->Preload(data.Num);
    _Pooler.push_back(std::move(pool));
  }
}

void EffectSystem::OnDestroy() {
  for (auto& pool : _Pooler) pool->Dispose();
  _Pooler.clear();
}

Engine::GameObject* EffectSystem::Activate(int type, Engine::Transform* parent,
                                           const Engine::Vector3& position,
                                           const Engine::Quaternion& rotation, const Engine::Vector3& scale) {
  EffectPool* p = pool(type);
  if (!p) return nullptr;
  EffectBase* effect = p->Rent();
  if (!effect) return nullptr;
  Engine::Transform* t = effect->transform();
  t->SetLocalScale(scale);
  if (parent) {
    t->SetParent(parent, true);
    t->SetLocalPosition(position);
    t->SetLocalRotation(rotation);
  } else {
    t->SetPositionAndRotation(position, rotation);
  }
  return effect->gameObject();
}

}  // namespace Frostline::Core::Effect

FL_TYPE(Frostline::Core::Effect::EffectSystem)
