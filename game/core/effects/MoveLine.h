#pragma once
// A pooled trail line behind the skater: it follows her for a random time, adding a point every
// 0.1 s while its last point tracks her, then stays visible for 0.5 s and goes back to its pool.

#include <cstdint>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"
#include "game/actor/Provider.h"
#include "game/core/data/SmallRecords.h"
#include "game/core/effects/MoveLineData.h"
#include "game/core/pooler/IHolder.h"

namespace Frostline::App::Effect {

class MoveLine : public Engine::Behaviour {
 public:
  enum class Status : int32_t { Trail = 0, Stop = 1 };

  Frostline::Data::MinMaxDataVector3 _Offset;
  Frostline::Data::MinMaxDataVector3 _OffsetSpinA;
  Frostline::Data::MinMaxDataVector3 _OffsetSpinB;
  Frostline::Data::MinMaxDataFloat _LifeTime{0.3f, 0.5f};
  float _PoseAOffsetRateY = 1.0f;
  float _PoseBOffsetRateY = 1.0f;
  float _PoseCOffsetRateY = 1.0f;
  FL_FIELDS(_Offset, _OffsetSpinA, _OffsetSpinB, _LifeTime, _PoseAOffsetRateY, _PoseBOffsetRateY,
            _PoseCOffsetRateY)

  Status status() const { return status_; }
  bool following() const { return static_cast<bool>(prov_); }
  const Engine::Vector3& offset() const { return offset_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Activate(const MoveLineData& data);
  Engine::Vector3 Position() const;

  Engine::Ref<Pooler::IHolder> holder_;
  Engine::Ref<Engine::LineRenderer> line_;
  Engine::Ref<Game::Actor::Provider> prov_;
  Status status_ = Status::Trail;
  Engine::Vector3 offset_{0.0f};
  float timer_ = 0.0f;
  float trailTimer_ = 0.0f;
  int pointIndex_ = 1;
};

}  // namespace Frostline::App::Effect
