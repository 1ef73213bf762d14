#pragma once
// Puts a 3D text into a sorting layer and order when it first runs.
#include <string>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"

namespace Frostline::Utility {

class TextMeshSort : public Engine::Behaviour {
 public:
  FL_FIELDS(_SortingLayer, _OrderInLayer)
  std::string _SortingLayer = "Default";
  int _OrderInLayer = 0;

 protected:
  void Start() override;
};

}  // namespace Frostline::Utility
