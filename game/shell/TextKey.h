#pragma once
// A label whose text comes from the text table: when it starts, the first Text on its object shows
// the table's text for `_Key` in the device's language. An unknown key leaves the authored text.

#include <string>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"

namespace Frostline::Core::UI {

class TextKey : public Engine::Behaviour {
 public:
  std::string _Key;
  FL_FIELDS(_Key)

  // Sets the text now (after the table was parsed late, or the key changed).
  void Apply();

 protected:
  void Start() override { Apply(); }
};

}  // namespace Frostline::Core::UI
