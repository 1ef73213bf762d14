#pragma once
// The component every pooled object of the game layer carries: it relays activations to the
// components beside it and their Finish back to the pooler.

#include <memory>

#include "game/core/pooler/IHolder.h"
#include "game/core/pooler/ObjectBase.h"
#include "game/core/pooler/Param.h"

namespace Frostline::App::Pooler {

class Holder : public ObjectBase<Param>, public IHolder {
 public:
  // Dropped when nobody has asked for the activation stream yet.
  void Activate(const Param& param) override {
    if (_ActivateStream) _ActivateStream->OnNext(param);
  }
  Engine::Observable<Param> ActivateObservable() override {
    if (!_ActivateStream) _ActivateStream = std::make_unique<Engine::Subject<Param>>();
    return *_ActivateStream;
  }
  void Finish() override {
    if (_FinishStream) _FinishStream->OnNext();
  }

 private:
  std::unique_ptr<Engine::Subject<Param>> _ActivateStream;
};

}  // namespace Frostline::App::Pooler
