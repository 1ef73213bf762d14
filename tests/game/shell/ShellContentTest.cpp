// The shipped manager templates and UI prefabs come up and work together.
#include <gtest/gtest.h>

#include "UIShellFixture.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Text.h"
#include "game/core/SoundManager.h"
#include "game/core/TextData.h"
#include "game/shell/MessagePopup.h"
#include "game/shell/PopupBg.h"

namespace {

using namespace FrostlineTest;
using Frostline::App::Presenter::MessagePopup;
using Frostline::Utility::TextData;

// TextData keeps its parsed state outside the fixture, so it is reset before and after a test: a
// table left by an earlier test can't satisfy the IsParsed check here, and this test's table
// doesn't reach the next.
class ShellContentTest : public UIShellFixture {
 protected:
  ShellContentTest() { TextData::ResetForRun(); }
  ~ShellContentTest() override { TextData::ResetForRun(); }
  // Uses EXPECT because gtest's ASSERT macros return without a value and can't be used in a
  // function that returns a pointer. A failed load therefore reports the key and yields null,
  // which the caller must check before using the object.
  Engine::GameObject* Place(const char* key, Engine::GameObject* parent) {
    auto prefab = Engine::Assets::Load<Engine::Prefab>(key, parent);
    EXPECT_TRUE(prefab) << key;
    return prefab ? Engine::Instantiate(*prefab, parent->transform()) : nullptr;
  }
};

TEST_F(ShellContentTest, SoundManagerComesUpFromItsTemplate) {
  auto* sound = Frostline::Instance::sound();
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->_PoolBgm.size(), 2u);
  // PlaySe takes an Se value, so the pool needs one entry per value below Max; a new sound needs a
  // new entry in the template too.
  ASSERT_EQ(sound->_PoolSe.size(), static_cast<size_t>(Frostline::App::Manager::SoundManager::Se::Max));
  for (const auto& pools : {sound->_PoolBgm, sound->_PoolSe}) {
    for (const auto& pool : pools) {
      ASSERT_TRUE(pool.Clip);
      EXPECT_EQ(pool.Clip->frequency(), 22050);
      EXPECT_EQ(pool.Clip->channels(), 1);
    }
  }
  for (const auto& pool : sound->_PoolBgm) {
    EXPECT_GE(pool.Clip->length(), 8.0f);
    EXPECT_LE(pool.Clip->length(), 16.0f);
  }
  EXPECT_NEAR(sound->_BgmCurve.Evaluate(0.5f), 0.5f, 1e-4f);
  EXPECT_EQ(sound->PlaySe(Frostline::App::Manager::SoundManager::Se::Decide), 0);
  sound->PlayBgm(1, 0);
  Step();
  EXPECT_TRUE(sound->BgmPlayer(1, 0)->isPlaying());
}

// Follows one two-button popup from hidden, through shown, to answered by touch, checking that the
// dimmer's root switches on and off along with it.
TEST_F(ShellContentTest, MessagePopupPrefabBehindItsDimmer) {
  // The text table must be parsed before the popup opens, because its button labels are given as
  // text keys: "Common_No" has to come out as "No" below.
  Engine::GameObject::Create("TextData")->AddComponent<TextData>();
  ASSERT_TRUE(TextData::IsParsed());
  auto* layer = MakeRect("Popups", canvas, {0, 0}, {640, 1136});
  auto* bgGo = Place("Assets/Prefabs/UI/PopupBg.prefab", layer);
  auto* popupGo = Place("Assets/Prefabs/UI/MessagePopup.prefab", layer);
  ASSERT_TRUE(bgGo && popupGo);
  auto* popup = popupGo->GetComponent<MessagePopup>();
  auto* bg = bgGo->GetComponent<Frostline::Core::UI::PopupBg>();
  ASSERT_TRUE(popup && bg && popup->_Text && popup->_BtnLeft);
  Step();
  EXPECT_FALSE(bg->RootObject()->activeSelf());

  auto arg = MessagePopup::GetParamTwo("Leave?", "Common_Yes", "Common_No");
  bool yes = false;
  arg->Callback0 = [&] { yes = true; };
  auto param = std::make_shared<Frostline::Core::UI::PopupParam>();
  param->SetParam(arg);
  ui->Show("MessagePopup", param);
  StepSeconds(0.4);
  EXPECT_TRUE(bg->RootObject()->activeSelf());
  EXPECT_FLOAT_EQ(bg->Dimmer()->color.a, 0.6f);
  EXPECT_EQ(popup->_Text->text, "Leave?");
  EXPECT_EQ(popup->_BtnRight->gameObject()->GetComponentInChildren<Engine::Text>(true)->text, "No");
  EXPECT_FALSE(popup->_BtnCenter->gameObject()->activeSelf());

  // A real tap on the left button (panel centre is the screen centre).
  Tap({320 - 120, 568 - 110});
  EXPECT_TRUE(yes);
  // The popup counts as closed as soon as the tap at (200, 458) is handled, but its root is
  // checked only after a further 0.4 s, since the closing fade has to finish before the root goes
  // inactive.
  EXPECT_FALSE(popup->IsShow());
  StepSeconds(0.4);
  EXPECT_FALSE(popup->RootObject()->activeSelf());
  EXPECT_FALSE(bg->RootObject()->activeSelf());
}

}  // namespace
