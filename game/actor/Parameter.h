#pragma once
// One animator parameter, addressed by its name's hash once at set-up. A wrapper built for a
// missing animator, or for a name the controller does not declare, ignores every write.

#include <string_view>
#include <type_traits>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"

namespace Frostline::App::Game {

// The value type of trigger parameters.
struct trigger {};

template <class T>
class Parameter {
  static_assert(std::is_same_v<T, int> || std::is_same_v<T, bool> || std::is_same_v<T, float> ||
                    std::is_same_v<T, trigger>,
                "animator parameters are int, bool, float or trigger");

 public:
  T Value{};
  int _ID = 0;
  Engine::Ref<Engine::Animator> _Anim;
  bool _IsValid = false;

  Parameter() = default;
  // Triggers are not fired at construction; every other type writes its default.
  Parameter(Engine::Animator* anim, std::string_view name, T defaultValue = T{}) : _Anim(anim) {
    if (!anim) return;
    _ID = Engine::Animator::StringToHash(name);
    _IsValid = anim->HasParameter(_ID);
    if constexpr (!std::is_same_v<T, trigger>) Set(defaultValue);
  }

  void Set(T value) {
    Engine::Animator* anim = _Anim.Get();
    if (!_IsValid || !anim) return;
    Value = value;
    if constexpr (std::is_same_v<T, int>) {
      anim->SetInteger(_ID, value);
    } else if constexpr (std::is_same_v<T, bool>) {
      anim->SetBool(_ID, value);
    } else if constexpr (std::is_same_v<T, trigger>) {
      anim->SetTrigger(_ID);
    } else {
      anim->SetFloat(_ID, value);
    }
  }
  // Fires the trigger (for trigger parameters).
  void Set() requires std::is_same_v<T, trigger> { Set(trigger{}); }

  // Clears a pending trigger; does nothing for other types.
  void Reset() {
    Engine::Animator* anim = _Anim.Get();
    if (!_IsValid || !anim) return;
    if constexpr (std::is_same_v<T, trigger>) anim->ResetTrigger(_ID);
  }
};

}  // namespace Frostline::App::Game
