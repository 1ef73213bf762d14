// Content names of the data assets, and their small operations.
#include "engine/assets/TypeRegistry.h"
#include "game/core/data/DataAppSettings.h"
#include "game/core/data/DataGame.h"
#include "game/core/data/DataSamples.h"
#include "game/core/data/DataSkin.h"
#include "game/core/data/DataStage.h"
#include "game/core/data/DataSystem.h"
#include "game/core/res/Loader.h"

namespace Frostline::Data {

using App::Game::Res::Loader;

// The key is Name exactly as stored; StageNo plays no part in the choice of template.
std::shared_ptr<Engine::Prefab> DataStage::LoadStage(const OrderData& data, Engine::Object* owner) const {
  return Loader::Load(data.Name, owner);
}

std::shared_ptr<Engine::Prefab> DataStage::LoadBonus(const OrderData& data, Engine::Object* owner) const {
  return Loader::Load(data.Name, owner);
}

// Unlike DataStage, this puts a folder before the name, so an entry named "A" loads "Stage/A".
std::shared_ptr<Engine::Prefab> DataStageSample::LoadStage(const DataStage::OrderData& data,
                                                           Engine::Object* owner) const {
  return Loader::Load("Stage/" + data.Name, owner);
}

// Searches from the front, so the first entry wins if two share a number. The pointer leads into
// Costumes and stops being valid when the list is reallocated or destroyed.
const SkinData* DataSkin::Find(int no) const {
  for (const SkinData& s : Costumes) {
    if (s.No == no) return &s;
  }
  return nullptr;
}

// The index must be below CostumeCount(). Only the number, unlock type and bonus order are passed
// on, so catalog users do not depend on SkinData.
CostumeUnlockInfo DataSkin::CostumeAt(size_t index) const {
  const SkinData& s = Costumes[index];
  return CostumeUnlockInfo{s.No, s.UnlockType, s.OrderBonus};
}

}  // namespace Frostline::Data

FL_TYPE(Frostline::Data::DataGame)
FL_TYPE(Frostline::Data::DataStage)
FL_TYPE(Frostline::Data::DataSkin)
FL_TYPE(Frostline::Data::DataSystem)
FL_TYPE(Frostline::Data::DataAppSettings)
FL_TYPE(Frostline::Data::DataLevelSample)
FL_TYPE(Frostline::Data::DataStageSample)

#include "engine/assets/EnumRegistry.h"

FL_ENUM(Frostline::Data::UnlockType, None, Money, Bonus)
FL_ENUM(Frostline::Data::SkinType, Costume)
