/*
 * Keeps the costumes in one list that is read in two ways: Find searches by costume number, while
 * the catalog interface walks by position and hands out short unlock records.
 */
#pragma once
// Every costume, in shop order.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "game/core/ICostumeCatalog.h"
#include "game/core/SkinType.h"
#include "game/core/UnlockType.h"
#include "game/core/data/DataBase.h"
#include "game/core/data/SmallRecords.h"

namespace Frostline::Data {


struct SkinData : SortingObject {
  std::string Guid;
  int No = 0;
  Engine::Color UnlockColor{1, 1, 1, 1};
  // The type is written with its namespace because the member of the same name hides it inside
  // this struct.
  Data::UnlockType UnlockType = Data::UnlockType::None;
  int OrderBonus = 0;
  int AnimNo = 0;
  int OrderRandomUnlock = -1;
  FL_FIELDS_BASE(SortingObject, Guid, No, UnlockColor, UnlockType, OrderBonus, AnimNo, OrderRandomUnlock)
};

class DataSkin : public DataBase, public ICostumeCatalog {
 public:
  std::vector<SkinData> Costumes;
  FL_FIELDS_BASE(DataBase, Costumes)
  // The costume with this number, or nullptr.
  const SkinData* Find(int no) const;

  size_t CostumeCount() const override { return Costumes.size(); }
  // Takes a list position below CostumeCount(), not a costume number.
  CostumeUnlockInfo CostumeAt(size_t index) const override;
};

}  // namespace Frostline::Data
