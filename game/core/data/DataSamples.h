#pragma once
// Data of the demonstration scenes only.

#include <memory>
#include <vector>

#include "game/core/data/DataStage.h"

namespace Frostline::Data {

struct LevelData {
  struct Element {
    int Dummy = 0;
    FL_FIELDS(Dummy)
  };
  int No = 0;
  std::vector<Element> Elements;
  FL_FIELDS(No, Elements)

  void Init(int no) {
    No = no;
    Elements.clear();
  }
};

class DataLevelSample : public DataBase {
 public:
  std::vector<LevelData> Levels;
  FL_FIELDS_BASE(DataBase, Levels)
};

class DataStageSample : public DataBase {
 public:
  std::vector<DataStage::OrderData> Order;
  FL_FIELDS_BASE(DataBase, Order)
  // Loads "Stage/" + Name from the built-in resources.
  std::shared_ptr<Engine::Prefab> LoadStage(const DataStage::OrderData& data, Engine::Object* owner) const;
};

}  // namespace Frostline::Data
