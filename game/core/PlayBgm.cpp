#include "game/core/PlayBgm.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/rx/Rx.h"
#include "game/core/SoundManager.h"

namespace Frostline::Utility {

void PlayBgm::OnEnable() {
  Engine::Rx::TimerFrame(1)
      .Subscribe([this] {
        if (auto* sound = App::Manager::SoundManager::Instance()) sound->PlayBgm(_Bgm, FadeSeconds);
      })
      .AddTo(*this);
}

}  // namespace Frostline::Utility

FL_TYPE(Frostline::Utility::PlayBgm)
