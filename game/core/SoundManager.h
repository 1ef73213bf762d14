#pragma once
// The game's sound manager: the sound system with the save's sound switches and the names of the
// game's effects.
#include <cstdint>
#include <string_view>

#include "game/core/SoundSystem.h"

namespace Frostline::App::Manager {

class SaveManager;

class SoundManager : public Core::SoundSystem {
 public:
  FL_FIELDS_BASE(SoundSystem)
  static constexpr std::string_view SingletonName = "SoundSystem";

  enum class Se : int32_t { Decide = 0, Cancel = 1, Max };
  // Music ids are plain indexes into _PoolBgm, set on the PlayBgm components.
  enum class Bgm : int32_t {};

  using SoundSystem::PlaySe;
  int PlaySe(Se se) { return PlaySe(static_cast<int>(se)); }

  // Effects follow IsSe; music plays at volume 0 when IsBgm is off.
  void ApplyConfig(bool isSe, bool isBgm);

  // The live manager, or null.
  static SoundManager* Instance() { return instance_.Get(); }
  static bool IsInstance() { return static_cast<bool>(instance_); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline Engine::Ref<SoundManager> instance_;
};

}  // namespace Frostline::App::Manager
