#pragma once
// A fixed label in the player's language: the text table entry `_VariableName`, in that language's font.

#include <string>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"

namespace Frostline::App::Presenter {

class TextSetter : public Engine::Behaviour {
 public:
  FL_FIELDS(_VariableName)

  std::string _VariableName;

 protected:
  void Start() override;
};

}  // namespace Frostline::App::Presenter
