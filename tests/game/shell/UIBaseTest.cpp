/*
 * Drives screens through opening, closing and their buttons, and checks the order in which events,
 * callbacks, sounds and visibility change. UIManager's Show finds an active screen by class name
 * and hands back the PopupParam that carries the callbacks for that one opening. With a canvas
 * group on Root the screen fades and its open and close callbacks wait for the fade to end;
 * without one they run inside the call. The transition flag is static, so a fade on one screen
 * holds back the buttons of the others. Time moves only when a test steps it.
 */
#include <gtest/gtest.h>

#include "UIShellFixture.h"
#include "engine/audio/AudioClip.h"
#include "game/core/SoundManager.h"
#include "game/shell/ButtonExtension.h"

namespace {

using namespace FrostlineTest;
using Frostline::Core::UI::PopupParam;
using Frostline::Core::UI::UIBase;
using Type = UIBase::OpenCloseType;

class UIBaseTest : public UIShellFixture {
 protected:
  // The subscription is tied to the screen by AddTo. It must be made before Show, or the opening
  // events are missed.
  void Record(UIBase* s) {
    s->OnOpenCloseObservable().Subscribe([this](Type t) { log.push_back(Name(t)); }).AddTo(*s);
  }
  static std::string Name(Type t) {
    // Indexed by the enum's value, so the names must stay in the order of OpenCloseType and cover
    // its values.
    static const char* names[] = {"PreOpen", "PostOpen", "PreClose", "PostClose", "Decide", "Cancel"};
    return names[static_cast<int>(t)];
  }
  // Stream events go in capitalised and the tests' own callbacks in lower case, so one list shows
  // how the two interleave.
  std::vector<std::string> log;
};

TEST_F(UIBaseTest, FadeInAndOutWithCallbacksAtTheEnds) {
  auto* s = MakeScreen<TestScreen>("TestScreen", true);
  Record(s);
  auto param = std::make_shared<PopupParam>();
  param->SetOpen([this] { log.push_back("open"); }).SetClose([this] { log.push_back("close"); });
  EXPECT_EQ(ui->Show("TestScreen", param), param);
  EXPECT_EQ(param->UIBase(), s);
  // Both opening events fire inside Show, before the fade has moved: alpha is still 0, and "open"
  // is added only once the fade is over.
  EXPECT_EQ(log, (std::vector<std::string>{"PreOpen", "PostOpen"}));
  EXPECT_TRUE(s->IsShow());
  EXPECT_TRUE(UIBase::IsTransition());
  EXPECT_TRUE(s->RootObject()->activeSelf());
  EXPECT_FLOAT_EQ(s->RootGroup()->alpha, 0.0f);
  StepSeconds(0.35);
  EXPECT_FALSE(UIBase::IsTransition());
  EXPECT_FLOAT_EQ(s->RootGroup()->alpha, 1.0f);
  EXPECT_EQ(log.back(), "open");

  s->Close();
  EXPECT_EQ(log.back(), "PostClose");
  EXPECT_FALSE(s->IsShow());
  EXPECT_TRUE(s->RootObject()->activeSelf());  // until the fade ends
  EXPECT_EQ(s->closeSe, 1);
  StepSeconds(0.35);
  EXPECT_EQ(log, (std::vector<std::string>{"PreOpen", "PostOpen", "open", "PreClose", "PostClose", "close"}));
  EXPECT_FALSE(s->RootObject()->activeSelf());
  // The parameter is held through the closing fade because its close callback runs at the end;
  // only then is it let go.
  EXPECT_EQ(s->CurrentParam(), nullptr);
  EXPECT_FLOAT_EQ(s->RootGroup()->alpha, 0.0f);
}

TEST_F(UIBaseTest, WithoutGroupCallbacksRunInsideOpenAndClose) {
  auto* s = MakeScreen<TestScreen>("TestScreen", false);
  Record(s);
  ui->Show("TestScreen")->SetClose([this] { log.push_back("close"); });
  // The open callback was empty when the screen opened; the close one set afterwards runs.
  s->Close();
  EXPECT_EQ(log, (std::vector<std::string>{"PreOpen", "PostOpen", "PreClose", "close", "PostClose"}));
  EXPECT_FALSE(UIBase::IsTransition());
  auto param = std::make_shared<PopupParam>();
  param->SetOpen([this] { log.push_back("open"); });
  log.clear();
  ui->Show("TestScreen", param);
  // Here "open" falls between the two events, whereas with a fade it comes after PostOpen. Code
  // that relies on PostOpen must allow for both orders.
  EXPECT_EQ(log, (std::vector<std::string>{"PreOpen", "open", "PostOpen"}));
}

TEST_F(UIBaseTest, ScreensAnswerOnlyToTheirClassNameWhileActive) {
  // The component may sit on a parent whose direct child carries the class name.
  auto* holder = MakeRect("Holder", canvas, {0, 0}, {640, 1136});
  auto* node = MakeRect("OtherScreen", holder, {0, 0}, {640, 1136});
  auto* root = MakeRect("Root", node, {0, 0}, {640, 1136});
  root->AddComponent<Engine::CanvasGroup>();
  auto* other = holder->AddComponent<OtherScreen>();
  EXPECT_NE(other->RootGroup(), nullptr);
  EXPECT_EQ(other->ClassName(), "OtherScreen");
  EXPECT_FLOAT_EQ(other->CanvasSize().x, 640.0f);

  auto* s = MakeScreen<TestScreen>("TestScreen", false);
  // Show returns a parameter even when no screen answers; its null UIBase is how a caller can
  // tell.
  EXPECT_EQ(ui->Show("Nobody")->UIBase(), nullptr);
  EXPECT_FALSE(s->IsShow());
  s->gameObject()->SetActive(false);
  EXPECT_EQ(ui->Show("TestScreen")->UIBase(), nullptr);
  s->gameObject()->SetActive(true);
  ui->ShowFromInspector("OtherScreen");
  EXPECT_TRUE(other->IsShow());
  // OtherScreen derives from TestScreen, yet opening it leaves the TestScreen closed: names are
  // matched exactly, not by inheritance.
  EXPECT_FALSE(s->IsShow());
}

TEST_F(UIBaseTest, DecideAndCancelReplaceTheCloseSound) {
  auto* soundGo = Engine::GameObject::Create("SoundSystem");
  // Kept inactive while the component is added and its pool filled, so that the manager starts up
  // with the clips already in place. Entry 0 is the decide sound and entry 1 the cancel sound, the
  // indices IsPlayingSe is asked about below.
  soundGo->SetActive(false);
  auto* sound = soundGo->AddComponent<Frostline::App::Manager::SoundManager>();
  sound->_PoolSe = {{Engine::AudioClip::Find("Sounds/Decide"), 1, false},
                    {Engine::AudioClip::Find("Sounds/Cancel"), 1, false}};
  soundGo->SetActive(true);

  auto* s = MakeScreen<TestScreen>("TestScreen", false, {"ButtonDecide", "ButtonCancel", "ButtonClose"});
  Record(s);
  int decided = 0, cancelled = 0;
  ui->Show("TestScreen")->SetDecide([&] { ++decided; }).SetCancel([&] { ++cancelled; });
  Click(s->DecideButton());
  EXPECT_EQ(decided, 1);
  // Deciding closes the screen too, but with its own sound, so PlaySeClose is not called. The
  // Decide event comes before PreClose.
  EXPECT_EQ(s->closeSe, 0);
  EXPECT_TRUE(sound->IsPlayingSe(0, 0));
  EXPECT_FALSE(s->IsShow());
  EXPECT_EQ(log, (std::vector<std::string>{"PreOpen", "PostOpen", "Decide", "PreClose", "PostClose"}));

  StepSeconds(0.2);
  ui->Show("TestScreen");
  Click(s->CancelButton());
  EXPECT_EQ(cancelled, 0);  // that opening's parameter had no cancel callback
  EXPECT_EQ(s->closeSe, 0);
  EXPECT_TRUE(sound->IsPlayingSe(1, 0));

  StepSeconds(0.2);
  ui->Show("TestScreen");
  Click(s->CloseButton());
  EXPECT_EQ(s->closeSe, 1);
  EXPECT_FALSE(s->IsShow());
}

TEST_F(UIBaseTest, ScreenButtonsIgnoreQuickRepeatsAndAnyFade) {
  auto* calm = MakeScreen<TestScreen>("TestScreen", false, {"ButtonClose"});
  auto* fading = MakeScreen<OtherScreen>("OtherScreen", true);
  ui->Show("TestScreen");
  ui->Show("OtherScreen");
  // The calm screen has no group and so no fade of its own; the transition comes entirely from the
  // other screen.
  ASSERT_TRUE(UIBase::IsTransition());
  Click(calm->CloseButton());
  EXPECT_TRUE(calm->IsShow());  // another screen's fade blocks it
  StepSeconds(0.35);
  // A tap through the event system closes it once the fade is over.
  Tap(ButtonPoint(calm->CloseButton()));
  EXPECT_FALSE(calm->IsShow());
  EXPECT_TRUE(fading->IsShow());
}

TEST_F(UIBaseTest, ClickStreamThrottlesForATenthOfASecond) {
  auto* btn = MakeImage("Btn", canvas, {0, 0}, {10, 10})->gameObject()->AddComponent<Engine::Button>();
  int clicks = 0;
  Frostline::Ext::ButtonExtension::ClickObservable(*btn).Subscribe([&] { ++clicks; }).AddTo(*btn);
  Click(btn);
  Click(btn);
  Step(3);  // 0.05 s
  Click(btn);
  // The click at 0.05 s is dropped and does not restart the window. If it did, the click four
  // frames later would be only about 0.067 s after it and would be dropped as well; counted from
  // the first click it is about 0.117 s, so it passes.
  EXPECT_EQ(clicks, 1);
  Step(4);  // past 0.1 s
  Click(btn);
  EXPECT_EQ(clicks, 2);
  // Slow motion stretches the window.
  Engine::Time::SetTimeScale(0.5f);
  // Seven frames are about 0.117 s of real time but only 0.058 s at half speed, still inside the
  // 0.1 s window.
  Step(7);
  Click(btn);
  EXPECT_EQ(clicks, 2);
  // The time scale is global, so it is put back for whatever runs next.
  Engine::Time::SetTimeScale(1.0f);
}

TEST_F(UIBaseTest, CloseCallbackReopeningKeepsTheNewParameter) {
  auto* s = MakeScreen<TestScreen>("TestScreen", true);
  auto second = std::make_shared<PopupParam>();
  // The close callback runs as the fade ends and reopens the same screen from inside. The clean-up
  // of the old opening must then neither clear the new parameter nor hide the root.
  ui->Show("TestScreen")->SetClose([&] { ui->Show("TestScreen", second); });
  StepSeconds(0.35);
  s->Close();
  StepSeconds(0.35);
  EXPECT_EQ(s->CurrentParam(), second);
  EXPECT_TRUE(s->IsShow());
  EXPECT_TRUE(s->RootObject()->activeSelf());
}

TEST_F(UIBaseTest, ParamArgumentsAndOneShotCallbacks) {
  auto p = std::make_shared<PopupParam>();
  EXPECT_EQ(p->GetParam<std::string>(), nullptr);
  p->SetParam(std::make_shared<std::string>("hi"));
  EXPECT_EQ(*p->GetParam<std::string>(), "hi");
  // A missing argument gives null, but one of another type throws, so a caller can't mistake a
  // mismatch for "nothing passed".
  EXPECT_THROW(p->GetParam<int>(), std::bad_cast);
  int n = 0;
  p->SetDecide([&] {
    ++n;
    p->SetDecide([&] { n += 10; });  // set again from inside: kept for the next call
  });
  // The first call makes n 1 and sets a new callback, the second adds 10, and the third finds
  // nothing to run, leaving 11. The slot has to be emptied before the callback runs; emptied
  // afterwards, it would lose the replacement and n would stay 1.
  p->CallDecide();
  p->CallDecide();
  p->CallDecide();
  EXPECT_EQ(n, 11);
}

}  // namespace
