#include "game/core/PlayBgm.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/rx/Rx.h"
#include "game/core/SoundManager.h"

namespace Frostline::Utility {

void PlayBgm::OnEnable() {
  Engine::Rx::TimerFrame(1)
      .Subscribe([this] {
        // Only a manager that exists already: a piece of music is no reason to make one.
        if (Core::SoundSystem::IsInstance()) Core::SoundSystem::Instance()->PlayBgm(_Bgm, FadeSeconds);
      })
      .AddTo(*this);
}

}  // namespace Frostline::Utility

FL_TYPE(Frostline::Utility::PlayBgm)
