#pragma once
// Advances every enabled animator once per frame, after behaviours' Update. Animators register
// themselves while enabled; the system is added to the world on first need.

#include <cstddef>
#include <vector>

#include "engine/core/System.h"

namespace Engine {

class Animator;

class AnimatorSystem : public System {
 public:
  AnimatorSystem() : System(kOrder) {}
  // After streams and routines of the update phase, before LateUpdate.
  static constexpr int kOrder = 500;

  void Register(Animator& animator);
  void Unregister(Animator& animator);
  size_t animatorCount() const;

  void OnUpdate() override;

 private:
  std::vector<Animator*> animators_;
  bool iterating_ = false;
  bool holes_ = false;
};

}  // namespace Engine
