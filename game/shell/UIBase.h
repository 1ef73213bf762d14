#pragma once
// Base of every screen and popup. A screen finds its content under the child "Root", opens when the
// popup system publishes its class name, fades the whole content in and out through the Root's
// canvas group, wires the optional "ButtonClose", "ButtonDecide" and "ButtonCancel" buttons, and
// publishes its open and close events. Each opening carries a PopupParam with one-shot callbacks.
//
// The open and close events are emitted around the start of a fade; the parameter's open and close
// callbacks run when the fade ends (at once without a canvas group).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "game/foundation/Delegates.h"
#include "game/foundation/Roster.h"
#include "game/shell/PopupParam.h"

namespace Engine {
class Button;
class CanvasGroup;
class GameObject;
}  // namespace Engine

namespace Frostline::Core::UI {

class UIBase : public Engine::Behaviour {
 public:
  enum class OpenCloseType : int32_t {
    PreOpen = 0,
    PostOpen = 1,
    PreClose = 2,
    PostClose = 3,
    Decide = 4,
    Cancel = 5
  };

  UIBase();
  ~UIBase() override;

  virtual float AnimSec() const { return animSec_; }
  virtual void SetAnimSec(float seconds) { animSec_ = seconds; }
  // True: the popup background reacts to this screen.
  virtual bool IsEnableBg() const { return true; }
  // True: the popup background is drawn visibly behind this screen.
  virtual bool IsBgMask() const { return true; }

  bool IsShow() const { return isShow_; }
  bool IsLastQueue() const { return isLastQueue_; }
  void SetIsLastQueue(bool value) { isLastQueue_ = value; }
  // True while any screen's fade runs.
  static bool IsTransition() { return _IsTransition; }
  // Clears the shared flag (a new world after one that ended mid-fade).
  static void ClearTransition() { _IsTransition = false; }

  void Open();
  void Close();
  virtual void OnDecide();
  virtual void OnCancel();

  Engine::Observable<OpenCloseType> OnOpenCloseObservable() const { return _StreamOpenClose; }
  Engine::Observable<OpenCloseType> OnPreOpen() const { return Only(OpenCloseType::PreOpen); }
  Engine::Observable<OpenCloseType> OnOpen() const { return Only(OpenCloseType::PostOpen); }
  Engine::Observable<OpenCloseType> OnPreClose() const { return Only(OpenCloseType::PreClose); }
  Engine::Observable<OpenCloseType> OnClose() const { return Only(OpenCloseType::PostClose); }
  Engine::Observable<OpenCloseType> OnDecideObservable() const { return Only(OpenCloseType::Decide); }
  Engine::Observable<OpenCloseType> OnCancelObservable() const { return Only(OpenCloseType::Cancel); }

  int SiblingIndex() const;
  // The short class name the screen answers to ("MessagePopup").
  const std::string& ClassName() const;

  Engine::GameObject* RootObject() const;
  Engine::CanvasGroup* RootGroup() const { return _CanvasGroup.Get(); }
  Engine::Vector2 CanvasSize() const { return _CanvasSize; }
  const std::shared_ptr<PopupParam>& CurrentParam() const { return _PopupParam; }
  Engine::Button* CloseButton() const { return _BtnClose.Get(); }
  Engine::Button* DecideButton() const { return _BtnDecide.Get(); }
  Engine::Button* CancelButton() const { return _BtnCancel.Get(); }

 protected:
  // The set-up: finds the content and buttons and starts listening for the screen's name.
  void Awake() override;
  virtual void OpenAnim(Action<> cb);
  virtual void CloseAnim(Action<> cb);
  virtual void PlaySeOpen() {}
  virtual void PlaySeClose() {}
  virtual void PlaySeDecide();
  virtual void PlaySeCancel();

  Engine::Ref<Engine::Transform> _UI;
  Engine::Ref<Engine::CanvasGroup> _CanvasGroup;
  Engine::Vector2 _CanvasSize{0.0f, 0.0f};
  std::shared_ptr<PopupParam> _PopupParam;
  Engine::Ref<Engine::Button> _BtnClose;
  Engine::Ref<Engine::Button> _BtnDecide;
  Engine::Ref<Engine::Button> _BtnCancel;
  bool _IsIgnoreCloseSe = false;

 private:
  Engine::Observable<OpenCloseType> Only(OpenCloseType type) const {
    return _StreamOpenClose.AsObservable().Where([type](OpenCloseType t) { return t == type; });
  }
  void WireButton(const char* name, Engine::Ref<Engine::Button>& slot, void (UIBase::*action)());
  void Emit(OpenCloseType type) { _StreamOpenClose.OnNext(type); }

  float animSec_ = 0.3f;
  bool isShow_ = false;
  bool isLastQueue_ = false;
  mutable std::string className_;
  Engine::Subject<OpenCloseType> _StreamOpenClose;
  static inline bool _IsTransition = false;
  Roster<UIBase>::Entry rosterEntry_{this};
};

}  // namespace Frostline::Core::UI
