/*
 * Fills the popup from the parameter of each opening and routes button clicks back to that
 * parameter's callbacks. Callers build the parameter with GetParamOne or GetParamTwo and set the
 * callbacks on it. Start wires the clicks once, while held_ decides whether a click counts: it is
 * set on opening and cleared when a button closes the popup.
 */
#include "game/shell/MessagePopup.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/TextData.h"
#include "game/shell/ButtonExtension.h"

namespace Frostline::App::Presenter {

namespace {

// A non-empty label wins over the text id, which is looked up only without one.
void Show(Engine::Button* button, bool visible, const std::string& textId = {}, const std::string& label = {}) {
  if (!button) return;
  button->gameObject()->SetActive(visible);
  if (!visible) return;
  if (auto* text = button->gameObject()->GetComponentInChildren<Engine::Text>(true)) {
    text->text = label.empty() ? Utility::TextData::Get(textId) : label;
  }
}

}  // namespace

std::shared_ptr<MessagePopup::PopupParam> MessagePopup::GetParamOne(std::string msg) {
  auto p = std::make_shared<PopupParam>();
  p->ShowType = ShowType::One;
  p->Message = std::move(msg);
  p->BtnTextId0 = "Common_Ok";
  return p;
}

std::shared_ptr<MessagePopup::PopupParam> MessagePopup::GetParamTwo(std::string msg, std::string btnid0,
                                                                    std::string btnid1) {
  auto p = std::make_shared<PopupParam>();
  p->ShowType = ShowType::Two;
  p->Message = std::move(msg);
  p->BtnTextId0 = std::move(btnid0);
  p->BtnTextId1 = std::move(btnid1);
  return p;
}

void MessagePopup::Start() {
  OnOpen()
      .Subscribe([this] {
        held_ = _PopupParam ? _PopupParam->GetParam<PopupParam>() : nullptr;
        // All three are hidden first because an earlier opening may have shown the other layout;
        // without a parameter they stay hidden.
        Show(_BtnLeft.Get(), false);
        Show(_BtnRight.Get(), false);
        Show(_BtnCenter.Get(), false);
        if (!held_) return;
        if (Engine::Text* text = _Text.Get()) text->text = held_->Message;
        if (held_->ShowType == ShowType::Two) {
          Show(_BtnLeft.Get(), true, held_->BtnTextId0, held_->BtnLabel0);
          Show(_BtnRight.Get(), true, held_->BtnTextId1, held_->BtnLabel1);
        } else {
          Show(_BtnCenter.Get(), true, held_->BtnTextId0, held_->BtnLabel0);
        }
      })
      .AddTo(*this);

  // Left and centre both answer with Callback0, as only one of them is shown at a time.
  std::vector<Engine::Observable<Engine::Unit>> first;
  if (_BtnLeft) first.push_back(Ext::ButtonExtension::ClickObservable(*_BtnLeft));
  if (_BtnCenter) first.push_back(Ext::ButtonExtension::ClickObservable(*_BtnCenter));
  // The held_ check drops clicks that arrive after an answer has closed the popup, and lets
  // OnButton use the parameter without a null test.
  Engine::Observable<Engine::Unit>::Merge(std::move(first))
      .Where([this](const Engine::Unit&) { return static_cast<bool>(held_); })
      .Subscribe([this] { OnButton(false); })
      .AddTo(*this);
  if (_BtnRight) {
    Ext::ButtonExtension::ClickObservable(*_BtnRight)
        .Where([this](const Engine::Unit&) { return static_cast<bool>(held_); })
        .Subscribe([this] { OnButton(true); })
        .AddTo(*this);
  }
}

void MessagePopup::OnButton(bool right) {
  // This copy keeps the parameter, and the callback referenced inside it, alive even if the
  // callback reopens the popup and held_ is replaced.
  auto param = held_;
  const Action<>& callback = right ? param->Callback1 : param->Callback0;
  if (callback) callback();
  if (!param->IsContinue) {
    // Cleared before Close so that a click on another button during closing cannot answer a second
    // time.
    held_ = nullptr;
    Close();
  }
  PlaySeDecide();
}

}  // namespace Frostline::App::Presenter

FL_TYPE(Frostline::App::Presenter::MessagePopup)
