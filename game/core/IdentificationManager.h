#pragma once
// Hands out run-unique ids (1, 2, 3, ...), starting again whenever the game status is Init.

#include "engine/core/Behaviour.h"
#include "engine/assets/TypeInfo.h"

namespace Frostline::App::Manager {

class IID {
 public:
  virtual ~IID() = default;
  virtual int GetID() = 0;
};

class IdentificationManager : public Engine::Behaviour, public IID {
 public:
  int Id = 0;
  FL_FIELDS(Id)

  int GetID() override { return ++Id; }

 protected:
  void Start() override;
};

}  // namespace Frostline::App::Manager
