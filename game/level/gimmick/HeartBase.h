#pragma once
// Base of the collectable items (hearts, diamonds, money): their pose, their place on the course,
// and showing the object exactly while it is still to be taken and within view distance.

#include "engine/assets/TypeInfo.h"
#include "game/actor/DataActor.h"
#include "game/actor/Lanesmith.h"
#include "game/actor/Provider.h"
#include "game/foundation/Enums.h"
#include "game/level/gimmick/GimmickBase.h"
#include "game/level/gimmick/IRoadData.h"

namespace Frostline::App::Game::Gimmick {

class HeartBase : public GimmickBase, public IRoadData {
 public:
  App::Pose _Pose = App::Pose::A;
  FL_FIELDS(_Pose)

  App::Pose Pose() const { return _Pose; }
  void SetPose(App::Pose pose) { _Pose = pose; }
  Actor::Lanesmith::RoadData& RoadData() { return road_; }
  Actor::Lanesmith::RoadData* GetData() override { return &road_; }

  bool isActiveItem() const { return _IsActive; }
  bool isVisibleItem() const { return _IsVisible; }

  // The object is active exactly when the item is still meant to be shown and is in view.
  void SetVisible();

 protected:
  void Start() override { OnStart(); }
  // The start routine; derived items do their own start first and then call this one.
  virtual void OnStart();

  // The skater's record of a hit's hub, or null.
  static Actor::DataActor* SkaterData(const Collision::HitParam& hit);

  bool _IsActive = false;
  bool _IsVisible = true;

 private:
  Actor::Lanesmith::RoadData road_;
};

}  // namespace Frostline::App::Game::Gimmick
