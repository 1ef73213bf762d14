#pragma once
// Fills the label on its object from the text table when it first runs, so content names a key
// ("Result_Next") and each language gets its own text. A key the table lacks leaves the label's
// text as the content wrote it.
#include <string>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"

namespace Frostline::Core::UI {

class TextKey : public Engine::Behaviour {
 public:
  FL_FIELDS(_Key)
  std::string _Key;

  // Sets the label again (after the table or the language changed).
  void Apply();

 protected:
  void Start() override { Apply(); }
};

}  // namespace Frostline::Core::UI
