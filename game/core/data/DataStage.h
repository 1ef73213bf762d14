#pragma once
// The stage lists: ordinary stages and bonus stages, in playing order.

#include <memory>
#include <string>
#include <vector>

#include "game/core/data/DataBase.h"
#include "game/core/data/SmallRecords.h"

namespace Engine {
class Object;
class Prefab;
}  // namespace Engine

namespace Frostline::Data {

class DataStage : public DataBase {
 public:
  struct OrderData : SortingObject {
    int StageNo = 0;
    // Asset key of the stage's template.
    std::string Name;
    FL_FIELDS_BASE(SortingObject, StageNo, Name)
  };

  std::vector<OrderData> Order;
  std::vector<OrderData> OrderBonus;
  FL_FIELDS_BASE(DataBase, Order, OrderBonus)

  // Loads the stage's template (key `data.Name`), owned by `owner`.
  std::shared_ptr<Engine::Prefab> LoadStage(const OrderData& data, Engine::Object* owner) const;
  std::shared_ptr<Engine::Prefab> LoadBonus(const OrderData& data, Engine::Object* owner) const;
};

}  // namespace Frostline::Data
