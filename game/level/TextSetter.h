#pragma once
// Shows a fixed text of the text table on its label, in the device's language and font.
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
