/*
 * Makes a line trail behind a moving provider. An activation from the pool holder picks a random
 * lifetime and offset, collapses the line to one spot and starts the Trail phase. Update then
 * drags the last point along and appends new ones until the lifetime ends, holds the finished line
 * through the Stop phase and hands the object back through the holder. A set prov_ marks the line
 * as in use; without it Update does nothing.
 */
#include "game/core/effects/MoveLine.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/actor/DataActor.h"
#include "game/foundation/Enums.h"

namespace Frostline::App::Effect {

using Game::Actor::DataActor;

void MoveLine::Awake() {
  line_.Reset(GetComponent<Engine::LineRenderer>());
  // A point every 0.1 s for the longest life, and the two it starts with.
  if (Engine::LineRenderer* line = line_.Get()) {
    // The 0.0f entry keeps the reserve count from going negative; a longest life of 0.5 reserves 5
    // + 3 = 8 points.
    const float longest = std::max({_LifeTime.Min, _LifeTime.Max, 0.0f});
    line->Reserve(static_cast<size_t>(std::ceil(longest / 0.1f)) + 3);
  }
  auto* holder = GetComponent<Pooler::IHolder>();
  holder_.Reset(holder);
  status_ = Status::Trail;
  if (!holder) return;
  holder->ActivateObservable()
      .Subscribe([this](const Pooler::Param& p) {
        // The asset may hold the data itself or a pointer to it, so both forms are tried; anything
        // else is ignored.
        if (const auto* data = std::any_cast<MoveLineData>(&p.Asset)) {
          Activate(*data);
        } else if (const auto* ptr = std::any_cast<const MoveLineData*>(&p.Asset); ptr && *ptr) {
          Activate(**ptr);
        }
      })
      .AddTo(*this);
}

Engine::Vector3 MoveLine::Position() const {
  const Engine::Transform* t = prov_->transform();
  // The offset is turned with the provider, so the line keeps its place relative to her body as
  // she spins.
  return t->position() + t->rotation() * offset_;
}

void MoveLine::Activate(const MoveLineData& data) {
  prov_ = data.Prov;
  if (!prov_) return;
  status_ = Status::Trail;
  timer_ = _LifeTime.Random();
  switch (data.Index) {
    case 1:
      offset_ = _OffsetSpinA.Random();
      break;
    case 2:
      offset_ = _OffsetSpinB.Random();
      break;
    default:
      offset_ = _Offset.Random();
      break;
  }
  const DataActor* skater = prov_->GetData<DataActor>();
  // Only index 0 is scaled by pose; the spin offsets are used as drawn.
  if (data.Index == 0) {
    float rate = 1.0f;
    switch (skater ? static_cast<App::Pose>(skater->Pose) : App::Pose::None) {
      case App::Pose::A:
        rate = _PoseAOffsetRateY;
        break;
      case App::Pose::B:
        rate = _PoseBOffsetRateY;
        break;
      case App::Pose::C:
        rate = _PoseCOffsetRateY;
        break;
      default:
        break;
    }
    offset_.y *= rate;
  }
  if (Engine::LineRenderer* line = line_.Get()) {
    const Engine::Vector3 p = Position();
    // Both points start at the same spot: point 0 stays there while point 1 is moved by Update.
    line->positions.assign(2, p);
    if (skater) line->endColor = skater->PoseColor;
  }
  pointIndex_ = 1;
  trailTimer_ = 0.1f;
}

void MoveLine::Update() {
  if (!prov_) return;
  const float dt = Engine::Time::deltaTime();
  if (status_ == Status::Trail) {
    Engine::LineRenderer* line = line_.Get();
    const Engine::Vector3 p = Position();
    if (line) line->positions[static_cast<size_t>(pointIndex_)] = p;
    timer_ -= dt;
    trailTimer_ -= dt;
    if (timer_ <= 0.0f) {
      status_ = Status::Stop;
      timer_ = 0.5f;
    } else if (trailTimer_ <= 0.0f) {
      trailTimer_ = 0.1f;
      ++pointIndex_;
      // Keeps the size at pointIndex_ + 1, which the indexed write above relies on.
      if (line) line->positions.resize(static_cast<size_t>(pointIndex_) + 1, p);
    }
    return;
  }
  timer_ -= dt;
  if (timer_ <= 0.0f) {
    // With prov_ cleared, Update returns early until the next activation.
    prov_.Reset();
    if (Pooler::IHolder* holder = holder_.Get()) holder->Finish();
  }
}

}  // namespace Frostline::App::Effect

FL_TYPE(Frostline::App::Effect::MoveLine)
FL_ENUM(Frostline::App::Effect::MoveLine::Status, Trail, Stop)
