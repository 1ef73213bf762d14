#pragma once
// Lays a row of items (fever, good or bad hearts, diamonds or coins) along the course: `_Num`
// items from `_Pos`, `_Interval` apart, on the main line or on the branch.

#include <memory>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/core/Ref.h"
#include "game/actor/IPathUpdater.h"
#include "game/actor/Lanesmith.h"
#include "game/foundation/Enums.h"
#include "game/level/gimmick/GimmickBase.h"

namespace Frostline::App::Game::Gimmick {

class ItemGenerator : public GimmickBase, public Actor::IPathUpdater {
 public:
  enum class Type : int32_t { Fever = 0, Good = 1, Bad = 2, Diamond = 3, Money = 4 };

  struct SetData {
    Engine::Vector3 Pos{0.0f};
    Engine::Quaternion Quat{1.0f, 0.0f, 0.0f, 0.0f};
    float Dist = 0.0f;
  };

  Type _Type = Type::Good;
  float _Pos = 0.0f;
  App::Pose _Pose = App::Pose::A;
  bool _IsBranch = false;
  int _Num = 1;
  float _Interval = 1.0f;
  Engine::Ref<Actor::Lanesmith> _Lanesmith;
  std::shared_ptr<Engine::Prefab> _TemplateFeverHeart;
  std::shared_ptr<Engine::Prefab> _TemplateGoodHeart;
  std::shared_ptr<Engine::Prefab> _TemplateBadHeart;
  std::shared_ptr<Engine::Prefab> _TemplateDiamond;
  std::shared_ptr<Engine::Prefab> _TemplateMoney;
  FL_FIELDS(_Type, _Pos, _Pose, _IsBranch, _Num, _Interval, _Lanesmith, _TemplateFeverHeart,
            _TemplateGoodHeart, _TemplateBadHeart, _TemplateDiamond, _TemplateMoney)

  std::vector<SetData> _Hearts;

  // Recomputes the placements (and the generator's own place) along the course.
  void UpdatePath() override;
  // One item per placement, as children of the generator.
  void CreateTemplate(const Engine::Prefab& tpl);

 protected:
  void Start() override;

 private:
  std::shared_ptr<Engine::Prefab>& TemplateOf(Type type);
};

}  // namespace Frostline::App::Game::Gimmick
