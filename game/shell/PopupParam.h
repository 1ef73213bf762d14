#pragma once
// The parameter of one opening of a screen: one-shot callbacks for open, close, decide and cancel,
// and a screen-specific argument. Setters return the parameter so calls chain.
#include <memory>
#include <typeindex>
#include <typeinfo>

#include "engine/core/Ref.h"
#include "game/foundation/Delegates.h"

namespace Frostline::Core::UI {

class UIBase;

class PopupParam {
 public:
  Action<> _CallbackOpen;
  Action<> _CallbackClose;
  Action<> _CallbackDecide;
  Action<> _CallbackCancel;

  PopupParam& SetOpen(Action<> act) {
    _CallbackOpen = std::move(act);
    return *this;
  }
  PopupParam& SetClose(Action<> act) {
    _CallbackClose = std::move(act);
    return *this;
  }
  PopupParam& SetDecide(Action<> act) {
    _CallbackDecide = std::move(act);
    return *this;
  }
  PopupParam& SetCancel(Action<> act) {
    _CallbackCancel = std::move(act);
    return *this;
  }

  template <class T>
  PopupParam& SetParam(std::shared_ptr<T> obj) {
    _ArgmentObject = std::move(obj);
    argumentType_ = typeid(T);
    return *this;
  }
  // The stored argument as a T; null when none is stored. An argument of another type throws
  // std::bad_cast.
  template <class T>
  std::shared_ptr<T> GetParam() const {
    if (!_ArgmentObject) return nullptr;
    if (argumentType_ != std::type_index(typeid(T))) throw std::bad_cast();
    return std::static_pointer_cast<T>(_ArgmentObject);
  }
  const std::shared_ptr<void>& ArgmentObject() const { return _ArgmentObject; }

  // Each runs the stored action (when there is one) and clears it first, so it runs at most once
  // per setting even when the action sets a new one.
  void CallOpen() { Call(_CallbackOpen); }
  void CallClose() { Call(_CallbackClose); }
  void CallDecide() { Call(_CallbackDecide); }
  void CallCancel() { Call(_CallbackCancel); }

  // The screen that took this parameter; null until one opens with it.
  UI::UIBase* UIBase() const { return uiBase_.Get(); }
  void SetUIBase(UI::UIBase* screen);

 private:
  static void Call(Action<>& slot) {
    if (!slot) return;
    Action<> act = std::move(slot);
    slot = nullptr;
    act();
  }

  std::shared_ptr<void> _ArgmentObject;
  std::type_index argumentType_ = typeid(void);
  Engine::Ref<UI::UIBase> uiBase_;
};

}  // namespace Frostline::Core::UI
