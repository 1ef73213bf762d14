#pragma once
// On a button: opens the scene `_Name` through the scene manager on each accepted click (at most
// one per 0.1 s), replacing the other scenes when `_IsSingle`.

#include <cstdint>
#include <string>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/rx/Rx.h"

namespace Frostline::App::Scene {

class Changer : public Engine::Behaviour {
 public:
  std::string _Name;
  bool _IsSingle = false;
  FL_FIELDS(_Name, _IsSingle)

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Engine::Subject<Engine::Unit> clicks_;
  uint64_t listener_ = 0;
};

}  // namespace Frostline::App::Scene
