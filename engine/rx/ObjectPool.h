#pragma once
// A pool of component instances kept alive between uses. Renting takes an idle instance (or
// creates one) and activates its object; returning deactivates it and keeps it; preloading
// creates instances ahead of time, a few per frame; Clear destroys the kept ones.
//
//   class BulletPool : public ObjectPool<Bullet> {
//     Bullet* CreateInstance() override { return Instantiate(*tpl_)->GetComponent<Bullet>(); }
//   };

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/rx/Rx.h"

namespace Engine {

template <class T>
class ObjectPool {
 public:
  ObjectPool() = default;
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;
  virtual ~ObjectPool() = default;

  // Idle instances held now.
  int Count() const { return static_cast<int>(idle_.size()); }

  // An idle instance (activated), or a new one when none is idle; nullptr if creation failed.
  T* Rent() {
    T* instance = nullptr;
    while (!idle_.empty() && !instance) {
      instance = idle_.back().Get();  // an instance destroyed while idle is skipped
      idle_.pop_back();
    }
    if (!instance) instance = CreateInstance();
    if (!instance) return nullptr;
    OnBeforeRent(*instance);
    return instance;
  }

  // Deactivates the instance and keeps it for the next Rent. Returning one twice keeps it once.
  void Return(T* instance) {
    if (!instance || !instance->IsAlive()) return;
    for (const Ref<T>& r : idle_) {
      if (r.Get() == instance) return;
    }
    OnBeforeReturn(*instance);
    idle_.emplace_back(instance);
  }

  // Creates instances until `count` are idle, at most `perFrame` in each frame from now on (the
  // first batch at once). The work stops when the pool is cleared.
  void Preload(int count, int perFrame = 5) {
    preload_.Dispose();
    perFrame = std::max(perFrame, 1);
    if (PreloadStep(count, perFrame)) return;
    preload_ = Rx::EveryUpdate().Subscribe([this, count, perFrame] {
      if (PreloadStep(count, perFrame)) preload_.Dispose();
    });
  }

  // Destroys every idle instance (rented ones are left to their users).
  void Clear() {
    preload_.Dispose();
    std::vector<Ref<T>> idle;
    idle.swap(idle_);
    for (const Ref<T>& r : idle) {
      if (T* t = r.Get()) OnClear(*t);
    }
  }
  void Dispose() { Clear(); }

 protected:
  virtual T* CreateInstance() = 0;
  virtual void OnBeforeRent(T& instance) { instance.gameObject()->SetActive(true); }
  virtual void OnBeforeReturn(T& instance) { instance.gameObject()->SetActive(false); }
  virtual void OnClear(T& instance) { Object::Destroy(instance.gameObject()); }

 private:
  // One frame's preload; true when done.
  bool PreloadStep(int count, int perFrame) {
    for (int i = 0; i < perFrame && Count() < count; ++i) {
      T* created = CreateInstance();
      if (!created) return true;
      OnBeforeReturn(*created);
      idle_.emplace_back(created);
    }
    return Count() >= count;
  }

  std::vector<Ref<T>> idle_;
  Subscription preload_;
};

}  // namespace Engine
