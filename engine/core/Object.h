#pragma once
// Base of everything the world owns: game objects and their components.
// Lifetime is owned by the world; others hold Ref<T>, which reads empty once the target is gone.

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class GameObject;
class Component;

// Shared flag that outlives its object, so weak references can tell it is gone.
struct Lifeline {
  bool alive = true;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  virtual void SetName(std::string name) { name_ = std::move(name); }
  // Unique per process, increasing in creation order.
  uint64_t GetInstanceID() const { return id_; }
  // True once destruction has begun (its OnDisable / OnDestroy are running or have run).
  bool IsDestroying() const { return destroying_; }
  // True from Destroy() until destruction at the end of the frame (or from DestroyImmediate()).
  bool IsDestroyRequested() const { return destroyQueued_ || destroying_; }
  bool IsAlive() const { return lifeline_->alive; }
  const std::shared_ptr<Lifeline>& lifeline() const { return lifeline_; }

  // Destroys the object (a game object with its children, or one component) at the end of the frame.
  static void Destroy(Object* obj);
  static void Destroy(Object& obj) { Destroy(&obj); }
  // Destroys the object now: OnDisable and OnDestroy run before this returns.
  static void DestroyImmediate(Object* obj);
  static void DestroyImmediate(Object& obj) { DestroyImmediate(&obj); }

 protected:
  std::string name_;

 private:
  friend class World;
  friend class GameObject;
  uint64_t id_;
  bool destroying_ = false;
  bool destroyQueued_ = false;
  std::shared_ptr<Lifeline> lifeline_;
};

}  // namespace Engine
