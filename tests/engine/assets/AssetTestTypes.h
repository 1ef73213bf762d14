#pragma once
// Types the asset tests read from content: one field of every kind, a behaviour that records its
// callbacks, a data asset.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace FrostlineTest::Assets {

enum class Pose : int32_t { None = -1, A, B, C, Max };

struct Inner {
  int X = 0;
  std::string Label;
  FL_FIELDS(X, Label)
};

struct AllFields {
  bool B = false;
  int8_t I8 = 0;
  uint8_t U8 = 0;
  int16_t I16 = 0;
  uint16_t U16 = 0;
  int32_t I32 = 0;
  uint32_t U32 = 0;
  int64_t I64 = 0;
  uint64_t U64 = 0;
  float F = 0;
  double D = 0;
  std::string S;
  Pose E = Pose::None;
  Engine::Vector2 V2{0.0f};
  Engine::Vector3 V3{0.0f};
  Engine::Vector4 V4{0.0f};
  Engine::Vector2Int VI{0};
  Engine::Quaternion Q{1.0f, 0.0f, 0.0f, 0.0f};
  Engine::Color C;
  Engine::LayerMask M;
  Inner R;
  std::vector<int> L;
  std::array<float, 3> A{};
  std::vector<Inner> LR;
  std::vector<Pose> LE;
  std::vector<bool> LB;
  FL_FIELDS(B, I8, U8, I16, U16, I32, U32, I64, U64, F, D, S, E, V2, V3, V4, VI, Q, C, M, R, L, A, LR, LE, LB)
};

class Tuning : public Engine::DataAsset {
 public:
  float MoveSpeed = 1;
  std::vector<int> Rates;
  FL_FIELDS(MoveSpeed, Rates)
};

class Probe : public Engine::Behaviour {
 public:
  AllFields _All;
  std::string _Tag;
  Engine::Ref<Engine::GameObject> _Target;
  Engine::Ref<Engine::Transform> _TargetT;
  Probe* _Peer = nullptr;
  std::vector<Engine::Ref<Engine::GameObject>> _List;
  std::shared_ptr<Engine::Prefab> _Template;
  std::shared_ptr<Tuning> _Data;

  // What Awake saw, to prove fields and references were set first.
  bool awake = false;
  std::string awakeTag;
  bool awakeHadTarget = false;
  static std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
  }

  FL_FIELDS(_All, _Tag, _Target, _TargetT, _Peer, _List, _Template, _Data)

 protected:
  void Awake() override {
    awake = true;
    awakeTag = _Tag;
    awakeHadTarget = static_cast<bool>(_Target);
    Log().push_back("Awake " + name());
  }
  void OnEnable() override { Log().push_back("OnEnable " + name()); }
};

// A derived behaviour that adds one field to the base's.
class DerivedProbe : public Probe {
 public:
  int _Extra = 0;
  FL_FIELDS_BASE(Probe, _Extra)
};

}  // namespace FrostlineTest::Assets
