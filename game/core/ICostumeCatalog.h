#pragma once
// The part of the costume data asset that unlocking and next-costume choice read: every costume in
// shop order with its number, unlock type and bonus order. The costume data asset implements this
// (two one-line overrides over its costume list); CostumeList is a plain in-memory catalog.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/core/UnlockType.h"

namespace Frostline::Data {

struct CostumeUnlockInfo {
  int32_t No = 0;
  Data::UnlockType UnlockType = Data::UnlockType::None;
  int32_t OrderBonus = 0;
};

class ICostumeCatalog {
 public:
  virtual ~ICostumeCatalog() = default;
  virtual size_t CostumeCount() const = 0;
  // The costume at `index` in shop order, index < CostumeCount().
  virtual CostumeUnlockInfo CostumeAt(size_t index) const = 0;
};

struct CostumeList final : ICostumeCatalog {
  std::vector<CostumeUnlockInfo> Costumes;

  CostumeList() = default;
  explicit CostumeList(std::vector<CostumeUnlockInfo> costumes) : Costumes(std::move(costumes)) {}
  size_t CostumeCount() const override { return Costumes.size(); }
  CostumeUnlockInfo CostumeAt(size_t index) const override { return Costumes[index]; }
};

}  // namespace Frostline::Data
