#pragma once
// Base of pooled components: the finish signal exists once someone asks for it.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/rx/Subject.h"
#include "game/core/pool/IPoolObject.h"

namespace Frostline::App::Pooler {

template <class TParam>
class ObjectBase : public Engine::Behaviour, public Utility::IPoolObject<TParam> {
 public:
  void Activate(const TParam& /*param*/) override {}
  Engine::Observable<Engine::Unit> OnFinishStream() override {
    if (!_FinishStream) _FinishStream = std::make_unique<Engine::Subject<Engine::Unit>>();
    return *_FinishStream;
  }

 protected:
  std::unique_ptr<Engine::Subject<Engine::Unit>> _FinishStream;
};

}  // namespace Frostline::App::Pooler
