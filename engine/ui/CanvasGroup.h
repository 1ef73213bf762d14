#pragma once
// Alpha and interaction switches for a whole subtree. Nested groups multiply their alpha and AND their
// flags, up to a group that ignores its parents. A subtree whose combined alpha is 0 is not drawn at
// all (closed screens cost nothing), even below a group that ignores its parents.

#include "engine/core/Behaviour.h"

namespace Engine {

class GameObject;

class CanvasGroup : public Behaviour {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The combined effect of the enabled groups on `go` and its ancestors.
  struct Effect {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static Effect Combined(const GameObject& go);
};

}  // namespace Engine
