#pragma once
// A two-colour vertical gradient on a UI graphic: each vertex's colour is multiplied by _Color2 at
// or below the graphic's pivot line, by _Color1 one unit or more above it, blended between.

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/ui/IMeshModifier.h"

namespace Frostline::Utility {

class UIGradation : public Engine::Behaviour, public Engine::IMeshModifier {
 public:
  Engine::Color _Color1{1.0f, 1.0f, 1.0f, 1.0f};
  Engine::Color _Color2{1.0f, 1.0f, 1.0f, 1.0f};
  FL_FIELDS(_Color1, _Color2)

  // The tint of a vertex at this local height above the pivot.
  Engine::Color TintAt(float localY) const;
  void ModifyQuad(Engine::UIQuad& quad, const Engine::UIDrawContext& ctx) override;
};

}  // namespace Frostline::Utility
