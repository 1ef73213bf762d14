#pragma once
// Marks a method to show as a button in the editor's inspector. Editor-only: nothing in the
// program reads it.

#include <string>
#include <vector>

namespace Frostline::Develop {

struct ButtonAttribute {
  std::string Function;                 // the method the button calls
  std::string Name;                     // the button's label
  std::vector<std::string> Parameters;  // the arguments it passes
};

}  // namespace Frostline::Develop
