#pragma once
// Base of the game's data assets: a label and a position for the editor's list.

#include <string>

#include "engine/assets/DataAsset.h"
#include "engine/assets/TypeInfo.h"

namespace Frostline::Data {

class DataBase : public Engine::DataAsset {
 public:
  std::string Name;
  int ShowOrder = 0;
  FL_FIELDS(Name, ShowOrder)
};

}  // namespace Frostline::Data
