#pragma once
// Building objects from a Prefab. Construction runs with the world's callbacks suspended, so every
// field and reference is set before Awake / OnEnable, which then run parent first (and not at all
// under an inactive parent until it is activated). References between objects of the template
// point at the new copies.

#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Engine {

// Instantiates the prefab's root under `parent` (or as a root of the active scene). With
// worldPositionStays the template's root placement is taken as a world placement; otherwise as a
// placement relative to the parent.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr, bool worldPositionStays = false);
// Instantiates at a world position and rotation.
GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// Instantiates every root of the prefab (a scene's objects) into `scene`; errors go to `errors`
// (default: the current content store's list).
std::vector<GameObject*> InstantiateRoots(const Prefab& prefab, Scene& scene,
                                          ContentErrors* errors = nullptr);

// Rect-transform content ("Transform": {"Rect": {...}}) is read by the UI module, which sets this
// handler: it makes the transform and applies the values.
struct RectTransformHandler {
  std::function<std::unique_ptr<Transform>()> create;
  std::function<bool(Transform& transform, const Json& rect, ReadContext& ctx)> apply;
  static void Set(RectTransformHandler handler);
  static const RectTransformHandler* Get();
};

}  // namespace Engine
