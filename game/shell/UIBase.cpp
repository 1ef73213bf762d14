/*
 * Runs a screen from set-up to closing. Awake finds the content, listens to the popup stream and
 * wires the buttons; a matching message stores its parameter and calls Open, while OnDecide and
 * OnCancel both end in Close. Open and Close hand the animation a callback that finishes the job
 * and calls the parameter when the fade ends. The static _IsTransition is shared by all screens,
 * so while one fades, the wired buttons of the others ignore clicks too.
 */
#include "game/shell/UIBase.h"

#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/rx/Rx.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "game/core/SoundManager.h"
#include "game/shell/ButtonExtension.h"
#include "game/shell/PopupSystem.h"

namespace Frostline::Core::UI {

void PopupParam::SetUIBase(UI::UIBase* screen) { uiBase_ = screen; }

namespace {

// First object named `name` in a depth-first walk of `t` and all its descendants.
Engine::Transform* FindDeep(Engine::Transform* t, const std::string& name) {
  // The node is tested before its children, so the nearest match on a branch wins over deeper
  // ones.
  if (t->gameObject()->name() == name) return t;
  for (int i = 0; i < t->childCount(); ++i) {
    if (Engine::Transform* hit = FindDeep(t->GetChild(i), name)) return hit;
  }
  return nullptr;
}

}  // namespace

UIBase::UIBase() = default;
UIBase::~UIBase() = default;

const std::string& UIBase::ClassName() const {
  if (className_.empty()) {
    // typeid sees the most derived class only once construction is over. A first call from a base
    // constructor would cache the wrong name for good.
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string full = status == 0 && demangled ? demangled : mangled;
    // The demangler allocates its result with malloc, so it must go back through free, which
    // accepts null.
    std::free(demangled);
    // "Frostline::App::Presenter::Top" becomes "Top"; a name without "::" is kept whole.
    const size_t colon = full.rfind("::");
    className_ = colon == std::string::npos ? full : full.substr(colon + 2);
  }
  return className_;
}

int UIBase::SiblingIndex() const { return transform()->GetSiblingIndex(); }

Engine::GameObject* UIBase::RootObject() const {
  Engine::Transform* root = _UI.Get();
  return root ? root->gameObject() : nullptr;
}

void UIBase::Awake() {
  const std::string& name = ClassName();
  Engine::Transform* node = transform();
  // The component may sit on the object named after the class or on a parent of it. If neither
  // fits, node is null, _UI is not set here and the buttons are left unwired.
  if (gameObject()->name() != name) node = node->Find(name);
  if (node) {
    if (Engine::Transform* root = node->Find("Root")) {
      _UI = root;
      _CanvasGroup = root->gameObject()->GetComponent<Engine::CanvasGroup>();
    }
    if (auto* scaler = node->gameObject()->GetComponentInParent<Engine::CanvasScaler>(true)) {
      _CanvasSize = scaler->referenceResolution;
    }
  }

  // Inactive objects do not answer. Close switches off only the Root child, so a closed screen can
  // still hear its name.
  PopupSystem::StreamPopup()
      .AsObservable()
      .Where([this](const PopupSystem::PopupPair& pair) {
        return gameObject()->activeInHierarchy() && pair.Param0 == ClassName();
      })
      .Subscribe([this](const PopupSystem::PopupPair& pair) {
        _PopupParam = pair.Param1;
        // Set before Open, so the sender can tell from the parameter that a screen answered, as
        // Top::OpenShop does.
        if (_PopupParam) _PopupParam->SetUIBase(this);
        Open();
      })
      .AddTo(*this);

  // These calls search below _UI, so they must come after the Root lookup. Pointers to the virtual
  // OnDecide and OnCancel still reach a subclass's override.
  WireButton("ButtonClose", _BtnClose, &UIBase::Close);
  WireButton("ButtonDecide", _BtnDecide, &UIBase::OnDecide);
  WireButton("ButtonCancel", _BtnCancel, &UIBase::OnCancel);
}

void UIBase::WireButton(const char* name, Engine::Ref<Engine::Button>& slot, void (UIBase::*action)()) {
  Engine::Transform* root = _UI.Get();
  if (!root) return;
  Engine::Transform* hit = FindDeep(root, name);
  Engine::Button* button = hit ? hit->gameObject()->GetComponent<Engine::Button>() : nullptr;
  if (!button) return;
  slot = button;
  // Close clears isShow_ at once, so a quick second tap on the close button is dropped even
  // without a fade.
  Ext::ButtonExtension::ClickObservable(*button)
      .Where([this](const Engine::Unit&) { return isShow_ && !_IsTransition; })
      .Subscribe([this, action] { (this->*action)(); })
      .AddTo(*this);
}

void UIBase::Open() {
  Emit(OpenCloseType::PreOpen);
  isShow_ = true;
  if (Engine::GameObject* root = RootObject()) root->SetActive(true);
  _IsIgnoreCloseSe = false;
  // With a fade, the parameter's open callback runs after PostOpen; without a canvas group it runs
  // inside this call, before PostOpen.
  OpenAnim([this] {
    if (_PopupParam) _PopupParam->CallOpen();
  });
  PlaySeOpen();
  Emit(OpenCloseType::PostOpen);
}

void UIBase::Close() {
  Emit(OpenCloseType::PreClose);
  // PreClose listeners still see IsShow as true, PostClose listeners see false.
  isShow_ = false;
  CloseAnim([this] {
    if (Engine::GameObject* root = RootObject()) root->SetActive(false);
    // The local copy keeps the parameter alive while its callback runs, even if that callback
    // replaces _PopupParam.
    if (auto param = _PopupParam) {
      param->CallClose();
      // A close callback that reopened this screen has handed it a new parameter: keep that one.
      if (_PopupParam == param) _PopupParam = nullptr;
    }
  });
  if (!_IsIgnoreCloseSe) PlaySeClose();
  _IsIgnoreCloseSe = false;
  Emit(OpenCloseType::PostClose);
}

void UIBase::OnDecide() {
  Emit(OpenCloseType::Decide);
  // The decide callback runs before Close, so it comes ahead of the parameter's close callback.
  if (_PopupParam) _PopupParam->CallDecide();
  PlaySeDecide();
  // The decide sound has just played; the flag makes Close skip its own sound and is cleared
  // there.
  _IsIgnoreCloseSe = true;
  Close();
}

void UIBase::OnCancel() {
  Emit(OpenCloseType::Cancel);
  if (_PopupParam) _PopupParam->CallCancel();
  PlaySeCancel();
  _IsIgnoreCloseSe = true;
  Close();
}

void UIBase::OpenAnim(Action<> cb) {
  Engine::CanvasGroup* group = _CanvasGroup.Get();
  if (!group) {
    cb();
    return;
  }
  group->alpha = 0.0f;
  _IsTransition = true;
  // The tween's closures hold a Ref because the group can be destroyed while the fade runs.
  Engine::Ref<Engine::CanvasGroup> ref(group);
  Engine::Tweens::To([ref] { return ref ? ref->alpha : 0.0f; },
                     [ref](const float& a) {
                       if (ref) ref->alpha = a;
                     },
                     1.0f, AnimSec())
      .SetTarget(group)
      .SetLink(*this)
      .OnComplete([cb = std::move(cb)] {
        cb();
        _IsTransition = false;
      });
}

void UIBase::CloseAnim(Action<> cb) {
  Engine::CanvasGroup* group = _CanvasGroup.Get();
  if (!group) {
    cb();
    return;
  }
  // Unlike OpenAnim, this does not reset alpha first, so the fade starts from the group's present
  // value.
  _IsTransition = true;
  Engine::Ref<Engine::CanvasGroup> ref(group);
  Engine::Tweens::To([ref] { return ref ? ref->alpha : 0.0f; },
                     [ref](const float& a) {
                       if (ref) ref->alpha = a;
                     },
                     0.0f, AnimSec())
      .SetTarget(group)
      .SetLink(*this)
      .OnComplete([ref, cb = std::move(cb)] {
        if (ref) ref->alpha = 0.0f;
        cb();
        _IsTransition = false;
      });
}

void UIBase::PlaySeDecide() {
  if (auto* sound = Instance::sound()) sound->PlaySe(App::Manager::SoundManager::Se::Decide);
}

void UIBase::PlaySeCancel() {
  if (auto* sound = Instance::sound()) sound->PlaySe(App::Manager::SoundManager::Se::Cancel);
}

}  // namespace Frostline::Core::UI
