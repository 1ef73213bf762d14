/*
 * Walks from an object up through its ancestors, folding each enabled group into one effect, until
 * a group ignores its parents or the root is passed. Alphas of 0.5 and 0.5 combine to 0.25.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

CanvasGroup::Effect CanvasGroup::Combined(const GameObject& go) {
  Effect e;
  for (const Transform* t = go.transform(); t; t = t->parent()) {
    bool stop = false;
    if (const auto* rt = ComponentCast<const RectTransform>(t)) {
      const CanvasGroup* g = rt->parts().group;
      // A disabled group is skipped entirely, so its ignoreParentGroups does not end the walk
      // either.
      if (!g || !g->isActiveAndEnabled()) continue;
      e.alpha *= g->alpha;
      e.interactable = e.interactable && g->interactable;
      e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
      if (g->ignoreParentGroups) break;
      continue;
    }
    for (const auto& c : t->gameObject()->components()) {
      auto* g = ComponentCast<const CanvasGroup>(c.get());
      if (!g || !g->isActiveAndEnabled()) continue;
      e.alpha *= g->alpha;
      e.interactable = e.interactable && g->interactable;
      e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
      // Only noted here, so the other groups on this same object still count before the walk
      // stops.
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) break;
  }
  return e;
}

}  // namespace Engine
