#pragma once
// The game's sound manager: the sound system with the save's sound switches and the names of the
// game's effects. Reached as Instance::sound() (template "Manager/SoundSystem").
#include <cstdint>

#include "game/core/SoundSystem.h"

namespace Frostline::App::Manager {

class SoundManager : public Core::SoundSystem {
 public:
  FL_FIELDS_BASE(SoundSystem)

  enum class Se : int32_t { Decide = 0, Cancel = 1, Max };
  // Music ids are plain indexes into _PoolBgm, set on the PlayBgm components.
  enum class Bgm : int32_t {};

  using SoundSystem::PlaySe;
  int PlaySe(Se se) { return PlaySe(static_cast<int>(se)); }

  // Effects follow isSe; music plays at volume 0 when isBgm is off.
  void ApplyConfig(bool isSe, bool isBgm);

 protected:
  // Reads the switches of the save data.
  void OnSetUp() override;
};

}  // namespace Frostline::App::Manager

namespace Frostline::Instance {
// The sound manager, found or created from its template; nullptr when neither is possible.
App::Manager::SoundManager* sound();
}  // namespace Frostline::Instance
