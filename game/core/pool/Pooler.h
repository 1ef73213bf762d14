#pragma once
// A component that owns a pool of template copies below it and hands them out with a parameter.
// Objects that say when they are done (IPoolObject) come back under the pooler on their own.

#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/rx/Rx.h"
#include "game/core/pool/IPoolObject.h"
#include "game/core/pool/Pool.h"

namespace Frostline::Utility {

template <class T, class TParam>
class Pooler : public Engine::Behaviour {
 public:
  using SettingDelegate = std::function<TParam(T*)>;

  int _PoolNum = 10;
  FL_FIELDS(_PoolNum)

  // Hands out one object with the parameter `setting` makes for it; nullptr if none could be made.
  T* Activate(const SettingDelegate& setting) {
    if (!_Pool) return nullptr;
    T* instance = _Pool->Rent();
    if (!instance) return nullptr;
    Track(*instance);
    instance->Activate(setting ? setting(instance) : TParam{});
    return instance;
  }

  Pool<T>* pool() const { return _Pool.get(); }

 protected:
  virtual std::shared_ptr<Engine::Prefab> GetTemplate() = 0;

  void Awake() override {
    _Pool = std::make_unique<Pool<T>>(GetTemplate(), transform());
    // Copies are watched from when they are made, so renting one allocates nothing.
    _Pool->onCreated = [this](T& t) { Track(t); };
    _Pool->Preload(_PoolNum);
  }
  void OnDestroy() override {
    finish_.clear();
    if (_Pool) _Pool->Dispose();
  }

  std::unique_ptr<Pool<T>> _Pool;

 private:
  // One subscription per instance for its whole life; each finish brings it back (a second
  // return of an idle one keeps it once).
  void Track(T& instance) {
    auto* po = dynamic_cast<IPoolObject<TParam>*>(&instance);
    if (!po || finish_.contains(instance.GetInstanceID())) return;
    Engine::Ref<T> ref(&instance);
    finish_[instance.GetInstanceID()] = po->OnFinishStream().Subscribe([this, ref] {
      T* t = ref.Get();
      if (!t || !_Pool) return;
      t->transform()->SetParent(transform(), false);
      _Pool->Return(t);
    });
  }

  std::unordered_map<uint64_t, Engine::Subscription> finish_;
};

}  // namespace Frostline::Utility
