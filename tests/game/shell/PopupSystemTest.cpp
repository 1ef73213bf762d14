/*
 * Runs popup and button components frame by frame on the shell fixture and compares their state
 * with what a player would see. Object trees are built in code, references are assigned by hand,
 * and a step then lets the new components start before anything is checked. After that a test
 * flips a flag, clicks or closes a screen, and steps again wherever the effect needs a frame or a
 * fade. Popups are opened by name through the fixture's `ui`, and their closing drives the queue
 * on to its next entry.
 */
#include <gtest/gtest.h>

#include "UIShellFixture.h"
#include "engine/ui/Label.h"
#include "engine/ui/Outline.h"
#include "game/core/TextData.h"
#include "game/shell/ButtonChildImage.h"
#include "game/shell/ButtonChildLabel.h"
#include "game/shell/ButtonChildText.h"
#include "game/shell/MessagePopup.h"
#include "game/shell/PopupBg.h"
#include "game/shell/UIOperator.h"

namespace {

using namespace FrostlineTest;
using Frostline::App::Presenter::MessagePopup;
using Frostline::Core::UI::PopupBg;
using Frostline::Core::UI::PopupParam;

class PopupSystemTest : public UIShellFixture {};

// The lower number opens first and equal numbers keep the order they were added: priorities 5, 1,
// 5 give OtherScreen, then TestScreen with `first`, then TestScreen without a parameter.
TEST_F(PopupSystemTest, QueueOpensInOrderEachAfterThePreviousClosed) {
  auto* a = MakeScreen<TestScreen>("TestScreen", true);
  auto* b = MakeScreen<OtherScreen>("OtherScreen", false);
  std::vector<std::string> opened;
  a->OnOpen().Subscribe([&] { opened.push_back(a->IsLastQueue() ? "A1" : "A0"); }).AddTo(*a);
  b->OnOpen().Subscribe([&] { opened.push_back("B"); }).AddTo(*b);
  auto first = std::make_shared<PopupParam>();
  bool callerClose = false;
  // Set only to show that it does not survive: the queue needs the close callback for itself, to
  // learn when to open the next entry.
  first->SetClose([&] { callerClose = true; });
  ui->AddQueue("TestScreen", first, 5, nullptr);
  ui->AddQueue("OtherScreen", nullptr, 1, nullptr);
  ui->AddQueue("TestScreen", nullptr, 5, nullptr);
  bool done = false;
  // The callback waits for the last entry to have closed, fade included, so `done` stays false
  // through the first two closes.
  ui->ShowQueue([&] { done = true; });
  EXPECT_TRUE(ui->IsShowingQueue());
  EXPECT_EQ(opened, (std::vector<std::string>{"B"}));
  EXPECT_FALSE(b->IsLastQueue());
  b->Close();  // no fade: the next entry opens at once
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_EQ(a->CurrentParam(), first);
  EXPECT_FALSE(a->IsLastQueue());
  a->Close();
  EXPECT_EQ(opened.size(), 2u);  // waits for the fade-out
  StepSeconds(0.35);
  EXPECT_EQ(opened.size(), 3u);
  EXPECT_TRUE(a->IsLastQueue());
  EXPECT_FALSE(callerClose);  // the queue replaced the caller's close callback
  EXPECT_FALSE(done);
  a->Close();
  // The last entry fades as well, so the queue ends only after this wait and not at Close().
  StepSeconds(0.35);
  EXPECT_TRUE(done);
  EXPECT_FALSE(ui->IsShowingQueue());
  EXPECT_FALSE(ui->IsQueue());
}

TEST_F(PopupSystemTest, ClearQueueByOwner) {
  auto* owner = Engine::GameObject::Create("Owner");
  auto* other = Engine::GameObject::Create("Other");
  // All three share priority 0 and differ only in owner, so clearing by `owner` has to take out
  // the first and the last entry and leave the middle one.
  ui->AddQueue("A", nullptr, 0, owner);
  ui->AddQueue("B", nullptr, 0, other);
  ui->AddQueue("C", nullptr, 0, owner);
  ui->ClearQueue(owner);
  ASSERT_EQ(ui->QueueList().size(), 1u);
  EXPECT_EQ(ui->QueueList()[0].Name, "B");
  // Null works as a wildcard here: B belongs to `other` and is removed all the same.
  ui->ClearQueue(nullptr);
  EXPECT_FALSE(ui->IsQueue());
  // An empty queue ends at once.
  bool done = false;
  // No step follows, so the callback has to run inside ShowQueue itself; a caller waiting on an
  // empty queue would otherwise hang.
  ui->ShowQueue([&] { done = true; });
  EXPECT_TRUE(done);
}

TEST_F(PopupSystemTest, OnlyOnePopupSystem) {
  Engine::Ref<Frostline::App::Manager::UIManager> second(
      Engine::GameObject::Create("Second")->AddComponent<Frostline::App::Manager::UIManager>());
  // The duplicate is gone after this frame. `second` is a Ref so that it can be tested after its
  // target was destroyed, which a raw pointer would not allow.
  Step();
  EXPECT_EQ(Frostline::Instance::ui(), ui);
  EXPECT_FALSE(second);
}

class PopupBgTest : public UIShellFixture {
 protected:
  // Dimmer first, then two screens, all siblings under one parent.
  void SetUp() override {
    group = MakeRect("Popups", canvas, {0, 0}, {640, 1136});
    auto* bgGo = MakeRect("PopupBg", group, {0, 0}, {640, 1136});
    auto* root = MakeRect("Root", bgGo, {0, 0}, {640, 1136});
    dimmer = root->AddComponent<Engine::Image>();
    dimmer->color = {0, 0, 0, 0.6f};
    // Switched off before PopupBg exists, so a visible dimmer can only be the work of that
    // component.
    root->SetActive(false);
    low = MakeScreen<TestScreen>("TestScreen", false, {}, group);
    high = MakeScreen<OtherScreen>("OtherScreen", false, {}, group);
    // Added last: the root, its image and both screens are in place when the component gets its
    // first frame.
    bg = bgGo->AddComponent<PopupBg>();
    Step();
  }
  Engine::GameObject* group = nullptr;
  Engine::Image* dimmer = nullptr;
  TestScreen* low = nullptr;
  OtherScreen* high = nullptr;
  PopupBg* bg = nullptr;
};

// The siblings start as dimmer 0, `low` 1, `high` 2. Showing `high` moves the dimmer between the
// two screens; showing `low` alone must bring it back to 0, so it has to move in both directions.
TEST_F(PopupBgTest, FollowsTheTopMostShownScreen) {
  EXPECT_FALSE(bg->RootObject()->activeSelf());
  ui->Show("OtherScreen");
  Step();
  EXPECT_TRUE(bg->RootObject()->activeSelf());
  EXPECT_FLOAT_EQ(dimmer->color.a, 0.6f);
  // Right behind the top-most shown screen.
  EXPECT_EQ(bg->transform()->GetSiblingIndex() + 1, high->SiblingIndex());

  // Without the mask the dimmer drops to an alpha of 1/255, not to zero.
  high->bgMask = false;
  Step();
  EXPECT_FLOAT_EQ(dimmer->color.a, 1.0f / 255.0f);

  high->Close();
  ui->Show("TestScreen");
  Step();
  // The 0.6 set in SetUp returns, so the 1/255 written in between must not have replaced the
  // remembered alpha.
  EXPECT_FLOAT_EQ(dimmer->color.a, 0.6f);
  EXPECT_EQ(bg->transform()->GetSiblingIndex(), 0);
  low->Close();
  Step();
  EXPECT_FALSE(bg->RootObject()->activeSelf());
}

class ButtonFollowerTest : public UIShellFixture {
 protected:
  Engine::Button* MakeButton() {
    auto* go = MakeImage("Btn", canvas, {0, 0}, {100, 60})->gameObject();
    auto* b = go->AddComponent<Engine::Button>();
    // The tests expect this 0.25 on the children, so it must differ from the 0.5 that one child
    // sets for itself.
    b->colors.disabledColor.a = 0.25f;
    return b;
  }
  // Adds the graphic G before the follower F, so the follower finds it on its own object when it
  // starts.
  template <class G, class F>
  std::pair<G*, F*> MakeChild(Engine::Button* b, const char* name) {
    auto* go = MakeRect(name, b->gameObject(), {0, 0}, {10, 10});
    auto* g = go->AddComponent<G>();
    return {g, go->template AddComponent<F>()};
  }
};

TEST_F(ButtonFollowerTest, ChildImageUsesTheDisabledAlpha) {
  auto* b = MakeButton();
  auto [img, follow] = MakeChild<Engine::Image, Frostline::Core::UI::ButtonChildImage>(b, "Icon");
  auto [img2, follow2] = MakeChild<Engine::Image, Frostline::Core::UI::ButtonChildImage>(b, "Icon2");
  // A child's own value wins over the button's: `img2` goes to 0.5 while `img` takes 0.25.
  follow2->_DisableAlpha = 0.5f;
  img->color = {1, 0, 0, 1};
  Step(2);
  b->interactable = false;
  Step();
  EXPECT_FLOAT_EQ(img->color.a, 0.25f);
  EXPECT_FLOAT_EQ(img->color.r, 1.0f);  // only the alpha changes
  EXPECT_FLOAT_EQ(img2->color.a, 0.5f);
  b->interactable = true;
  Step();
  EXPECT_FLOAT_EQ(img->color.a, 1.0f);

  // A group that is set must be interactable too.
  auto* group = b->gameObject()->AddComponent<Engine::CanvasGroup>();
  follow->_CanvasGroup = group;
  // The button itself is interactable again at this point, so the group alone causes the fade.
  group->interactable = false;
  Step();
  EXPECT_FLOAT_EQ(img->color.a, 0.25f);
}

// Unlike the image, which needs both flags, a text with a group listens to that group only. Its
// outline is switched off along with the fade.
TEST_F(ButtonFollowerTest, ChildTextsFollowTheButtonOrTheirGroup) {
  auto* b = MakeButton();
  auto [text, follow] = MakeChild<Engine::Text, Frostline::Core::UI::ButtonChildText>(b, "Label");
  auto* outline = text->gameObject()->AddComponent<Engine::Outline>();
  auto [label, followLabel] = MakeChild<Engine::Label, Frostline::Core::UI::ButtonChildLabel>(b, "Styled");
  Step(2);
  b->interactable = false;
  Step();
  EXPECT_FLOAT_EQ(text->color.a, 0.25f);
  EXPECT_FALSE(outline->enabled());
  EXPECT_FLOAT_EQ(label->color.a, 0.25f);
  b->interactable = true;
  Step();
  EXPECT_FLOAT_EQ(text->color.a, 1.0f);
  EXPECT_TRUE(outline->enabled());
  EXPECT_FLOAT_EQ(label->color.a, 1.0f);

  // With a group set, the group's flag decides, not the button's.
  auto* group = b->gameObject()->AddComponent<Engine::CanvasGroup>();
  // Only the plain text gets the group. The label keeps following the button, so one disabled
  // button leaves the text at 1.0 and the label at 0.25.
  follow->_CanvasGroup = group;
  b->interactable = false;
  Step();
  EXPECT_FLOAT_EQ(text->color.a, 1.0f);
  EXPECT_FLOAT_EQ(label->color.a, 0.25f);
}

TEST_F(ButtonFollowerTest, FollowersWithoutAButtonRemoveThemselves) {
  auto* go = MakeRect("Loose", canvas, {0, 0}, {10, 10});
  go->AddComponent<Engine::Image>();
  go->AddComponent<Frostline::Core::UI::ButtonChildImage>();
  go->AddComponent<Frostline::Core::UI::ButtonChildText>();
  auto* kept = go->AddComponent<Frostline::Core::UI::ButtonChildLabel>();
  // The group is assigned before the first step, since a follower with neither a button above it
  // nor a group removes itself in these frames.
  kept->_CanvasGroup = go->AddComponent<Engine::CanvasGroup>();
  Step(2);
  EXPECT_EQ(go->GetComponent<Frostline::Core::UI::ButtonChildImage>(), nullptr);
  EXPECT_EQ(go->GetComponent<Frostline::Core::UI::ButtonChildText>(), nullptr);
  EXPECT_EQ(go->GetComponent<Frostline::Core::UI::ButtonChildLabel>(), kept);
}

class MessagePopupTest : public UIShellFixture {
 protected:
  void SetUp() override {
    Frostline::Utility::TextData::ResetForRun();
    // The text table is global state, so it is filled before the popup exists and emptied again in
    // TearDown. The "OK" under Common_Ok is the caption expected on the single button.
    ASSERT_TRUE(
        Frostline::Utility::TextData::Parse(R"({"Text": {"Common_Ok": "OK", "Yes": "Yes", "No": "No"}})"));
    popup = MakeScreen<MessagePopup>("MessagePopup", false, {"Left", "Right", "Center", "Message"});
    auto* root = popup->RootObject()->transform();
    for (const char* n : {"Left", "Right", "Center"}) {
      MakeRect("Caption", root->Find(n)->gameObject(), {0, 0}, {10, 10})->AddComponent<Engine::Text>();
    }
    // These references are assigned by hand before the step below, so that the popup has them in
    // its first frame.
    popup->_BtnLeft = root->Find("Left")->gameObject()->GetComponent<Engine::Button>();
    popup->_BtnRight = root->Find("Right")->gameObject()->GetComponent<Engine::Button>();
    popup->_BtnCenter = root->Find("Center")->gameObject()->GetComponent<Engine::Button>();
    popup->_Text = root->Find("Message")->gameObject()->AddComponent<Engine::Text>();
    Step();
  }
  void TearDown() override { Frostline::Utility::TextData::ResetForRun(); }
  static std::string Caption(Engine::Button* b) {
    return b->gameObject()->GetComponentInChildren<Engine::Text>(true)->text;
  }
  MessagePopup* popup = nullptr;
};

TEST_F(MessagePopupTest, OneButtonClosesAfterItsCallback) {
  auto arg = MessagePopup::GetParamOne("Hello\\n{AppName}");
  int calls = 0;
  arg->Callback0 = [&] { ++calls; };
  auto param = std::make_shared<PopupParam>();
  param->SetParam(arg);
  ui->Show("MessagePopup", param);
  // The literal holds a backslash followed by n, not a line break, and neither it nor the
  // placeholder is replaced.
  EXPECT_EQ(popup->_Text->text, "Hello\\n{AppName}");  // shown unchanged
  EXPECT_TRUE(popup->_BtnCenter->gameObject()->activeSelf());
  EXPECT_FALSE(popup->_BtnLeft->gameObject()->activeSelf());
  EXPECT_EQ(Caption(popup->_BtnCenter.Get()), "OK");
  Click(popup->_BtnCenter.Get());
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(popup->IsShow());
  // Waits out the click throttle, so the second click is ignored because the popup has closed and
  // not because it came too soon.
  StepSeconds(0.2);
  Click(popup->_BtnCenter.Get());  // no parameter held any more
  EXPECT_EQ(calls, 1);
}

TEST_F(MessagePopupTest, ContinuingPopupStaysOpenAndRunsEveryClick) {
  auto arg = MessagePopup::GetParamTwo("Sure?", "Yes", "No");
  int left = 0, right = 0;
  arg->Callback0 = [&] { ++left; };
  arg->Callback1 = [&] { ++right; };
  // Keeps the popup open and its parameter held after a click, so the callbacks can run again.
  arg->IsContinue = true;
  auto param = std::make_shared<PopupParam>();
  param->SetParam(arg);
  ui->Show("MessagePopup", param);
  EXPECT_FALSE(popup->_BtnCenter->gameObject()->activeSelf());
  EXPECT_EQ(Caption(popup->_BtnLeft.Get()), "Yes");
  EXPECT_EQ(Caption(popup->_BtnRight.Get()), "No");
  // Six clicks in three rounds: the second of each pair falls inside the throttle, and 0.15
  // seconds later the next round counts again, giving 3.
  for (int i = 0; i < 3; ++i) {
    Click(popup->_BtnLeft.Get());
    Click(popup->_BtnLeft.Get());  // inside the throttle
    StepSeconds(0.15);
  }
  Click(popup->_BtnRight.Get());
  EXPECT_EQ(left, 3);
  EXPECT_EQ(right, 1);
  EXPECT_TRUE(popup->IsShow());
}

TEST_F(PopupSystemTest, UIOperatorMarksFingerOnUI) {
  auto* area = MakeImage("Area", canvas, {0, 0}, {200, 200})->gameObject();
  area->AddComponent<Frostline::Core::UI::UIOperator>();
  Step();
  // Half of 640 by 1136, the middle of the area. Press and release each get their own step, as the
  // flag is read between them.
  Press({320, 568});
  Step();
  EXPECT_TRUE(ui->IsOperation());
  Release({320, 568});
  Step();
  EXPECT_FALSE(ui->IsOperation());
}

}  // namespace
