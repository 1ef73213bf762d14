/*
 * Computes a row of placements along the course and fills them with items of one type. Start calls
 * UpdatePath, which finds the lane and fills _Hearts, then takes the type's prefab, and
 * CreateTemplate instantiates it at the placements. UpdatePath on its own moves the generator and
 * recomputes the placements but creates no items.
 */
#include "game/level/gimmick/ItemGenerator.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "game/core/res/Loader.h"
#include "game/foundation/Define.h"
#include "game/level/gimmick/HeartBase.h"

namespace Frostline::App::Game::Gimmick {

// Returns the field by reference so that Start can store a loaded prefab in it. Money, like a
// value outside the enum, ends at _TemplateMoney.
std::shared_ptr<Engine::Prefab>& ItemGenerator::TemplateOf(Type type) {
  switch (type) {
    case Type::Fever:
      return _TemplateFeverHeart;
    case Type::Good:
      return _TemplateGoodHeart;
    case Type::Bad:
      return _TemplateBadHeart;
    case Type::Diamond:
      return _TemplateDiamond;
    case Type::Money:
      break;
  }
  return _TemplateMoney;
}

namespace {
std::string KeyOf(ItemGenerator::Type type) {
  switch (type) {
    case ItemGenerator::Type::Fever:
      return Define::Path::Heart("Fever");
    case ItemGenerator::Type::Good:
      return Define::Path::Heart("Good");
    case ItemGenerator::Type::Bad:
      return Define::Path::Heart("Bad");
    case ItemGenerator::Type::Diamond:
      return Define::Path::BonusDiamond;
    case ItemGenerator::Type::Money:
      break;
  }
  return Define::Path::Money;
}
}  // namespace

void ItemGenerator::UpdatePath() {
  if (!_Lanesmith) {
    if (Engine::Transform* parent = transform()->parent()) {
      _Lanesmith.Reset(parent->gameObject()->GetComponentInChildren<Actor::Lanesmith>(true));
    }
  }
  Actor::Lanesmith* lane = _Lanesmith.Get();
  if (!lane) return;
  Actor::Lanesmith::RoadData road;
  road.SetDist(_Pos);
  road.IsBranch = _IsBranch;
  // The branches are set up from the lane first, as the road cursor is then set up from them and
  // GetPointDirection reads that cursor.
  for (auto& branch : lane->Branches()) branch.Setup(*lane);
  road.Setup(lane->Branches());
  lane->GetPointDirection(road);
  transform()->SetPosition(road.Pos);

  // Cleared so that a repeated call replaces the row instead of adding a second one.
  _Hearts.clear();
  for (int i = 0; i < _Num; ++i) {
    // With _Pos 10, _Interval 2 and _Num 3 the items lie at 10, 12 and 14; a _Num of 0 or less
    // gives no placements.
    road.SetDist(_Pos + _Interval * static_cast<float>(i));
    lane->GetPointDirection(road);
    _Hearts.push_back({road.Pos, Engine::Quat::FromToRotation(Engine::Vec3::forward, road.Dir), road.Dist()});
  }
}

void ItemGenerator::CreateTemplate(const Engine::Prefab& tpl) {
  for (const SetData& data : _Hearts) {
    Engine::GameObject* go = Engine::Instantiate(tpl, data.Pos, data.Quat, transform());
    if (!go) continue;
    // A prefab without a HeartBase on its root is still placed, but gets no pose or course
    // distance.
    if (auto* item = go->GetComponent<HeartBase>()) {
      item->SetPose(_Pose);
      item->RoadData().SetDist(data.Dist);
    }
  }
}

void ItemGenerator::Start() {
  UpdatePath();
  if (!_Lanesmith) return;  // nothing laid without a course
  std::shared_ptr<Engine::Prefab>& tpl = TemplateOf(_Type);
  // A template already set takes precedence; loading by key happens just when the field is empty.
  if (!tpl) tpl = Res::Loader::Load(KeyOf(_Type), gameObject());
  if (tpl) CreateTemplate(*tpl);
}

}  // namespace Frostline::App::Game::Gimmick

FL_TYPE(Frostline::App::Game::Gimmick::ItemGenerator)
FL_ENUM(Frostline::App::Game::Gimmick::ItemGenerator::Type, Fever, Good, Bad, Diamond, Money)
