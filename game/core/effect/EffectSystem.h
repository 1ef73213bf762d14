#pragma once
// Plays pooled particle effects by type: one pool per template entry, the entry's index being the
// effect type. The manager template is "Manager/EffectSystem".

#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/assets/TypeInfo.h"
#include "engine/math/Math.h"
#include "game/core/effect/EffectPool.h"
#include "game/foundation/Singleton.h"

namespace Frostline::Core::Effect {

class EffectSystem : public Singleton<EffectSystem> {
 public:
  static constexpr std::string_view SingletonName = "EffectSystem";

  struct PoolData {
    std::shared_ptr<Engine::Prefab> Template;
    int Num = 1;  // instances preloaded
    FL_FIELDS(Template, Num)
  };

  std::vector<PoolData> _Templates;
  FL_FIELDS(_Templates)

  // The effect of this type placed in world space (no parent) or in the parent's local space;
  // nullptr for a type without a pool or when nothing could be made.
  Engine::GameObject* Activate(int type, Engine::Transform* parent, const Engine::Vector3& position,
                               const Engine::Quaternion& rotation, const Engine::Vector3& scale);
  Engine::GameObject* Activate(int type, const Engine::Vector3& worldPos) {
    return Activate(type, nullptr, worldPos, Engine::Quaternion(1, 0, 0, 0), Engine::Vector3(1.0f));
  }

  int poolCount() const { return static_cast<int>(_Pooler.size()); }
  EffectPool* pool(int type) const {
    return type >= 0 && type < poolCount() ? _Pooler[static_cast<size_t>(type)].get() : nullptr;
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

  std::vector<std::unique_ptr<EffectPool>> _Pooler;
};

}  // namespace Frostline::Core::Effect
