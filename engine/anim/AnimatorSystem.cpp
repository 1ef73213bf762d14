#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"

namespace Engine {

void AnimatorSystem::Register(Animator& animator) {
  if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end())
    animators_.push_back(&animator);
}

void AnimatorSystem::Unregister(Animator& animator) {
  auto it = std::find(animators_.begin(), animators_.end(), &animator);
  if (it == animators_.end()) return;
  if (iterating_) {
    *it = nullptr;  // compacted after the pass, so the loop's indices stay valid
    holes_ = true;
  } else {
    animators_.erase(it);
  }
}

size_t AnimatorSystem::animatorCount() const {
  return static_cast<size_t>(
      std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

void AnimatorSystem::OnUpdate() {
  iterating_ = true;
  // Animators enabled during the pass (by an event) start next frame.
  const size_t count = animators_.size();
  for (size_t i = 0; i < count; ++i) {
    if (Animator* a = animators_[i]) a->TickFrame();
  }
  iterating_ = false;
  if (holes_) {
    animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
    holes_ = false;
  }
}

}  // namespace Engine
