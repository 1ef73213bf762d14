#pragma once
// The pool of one effect template.

#include "game/core/effect/EffectBase.h"
#include "game/core/pool/Pool.h"

namespace Frostline::Core::Effect {

class EffectPool : public Utility::Pool<EffectBase> {
 public:
  using Utility::Pool<EffectBase>::Pool;
};

}  // namespace Frostline::Core::Effect
