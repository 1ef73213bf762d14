#pragma once
// The general message popup: a message and one centre button or two side buttons, with text ids
// for the button labels and a callback per button. Unless IsContinue is set, a button closes it.
#include <memory>
#include <string>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Ref.h"
#include "game/foundation/Delegates.h"
#include "game/shell/UIBase.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Frostline::App::Presenter {

class MessagePopup : public Core::UI::UIBase {
 public:
  FL_FIELDS(_Text, _BtnLeft, _BtnRight, _BtnCenter)
  enum class ShowType : int32_t { One = 0, Two = 1 };

  // The popup's argument, carried in the opening's PopupParam.
  struct PopupParam {
    MessagePopup::ShowType ShowType = ShowType::One;
    std::string Message;  // shown unchanged
    std::string BtnTextId0;
    Action<> Callback0;
    std::string BtnTextId1;
    Action<> Callback1;
    bool IsContinue = false;  // true: stays open after a button
    // Labels shown as they stand in place of the text ids (alerts carry their own texts).
    std::string BtnLabel0;
    std::string BtnLabel1;
  };

  static std::shared_ptr<PopupParam> GetParamOne(std::string msg);
  static std::shared_ptr<PopupParam> GetParamTwo(std::string msg, std::string btnid0, std::string btnid1);

  Engine::Ref<Engine::Text> _Text;
  Engine::Ref<Engine::Button> _BtnLeft;
  Engine::Ref<Engine::Button> _BtnRight;
  Engine::Ref<Engine::Button> _BtnCenter;

 protected:
  void Start() override;

 private:
  void OnButton(bool right);

  std::shared_ptr<PopupParam> held_;
};

}  // namespace Frostline::App::Presenter
