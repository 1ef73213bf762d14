/*
 * Builds labels on a canvas, steps the fixture and reads back the sizes, fonts and materials that
 * result. Most tests attach one fitting or font component to a label from MakeLabel, and the
 * component acts during Step, so expectations come after it. The font tests also depend on
 * TextData and the system language, which outlive a single test and are therefore put back by the
 * fixture.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFixture.h"
#include "game/core/FontSetter.h"
#include "game/core/LabelWidthAdjuster.h"
#include "game/core/TextAdjuster.h"
#include "game/core/TextData.h"

namespace {

using namespace Frostline::Utility;

class LabelFittingTest : public FrostlineTest::UIFixture {
 protected:
  LabelFittingTest() {
    TextData::ResetForRun();
    canvas_ = MakeCanvas();
  }
  ~LabelFittingTest() override {
    TextData::ResetForRun();
    // One test switches the device to Chinese. Restoring English in the destructor works even when
    // a failed ASSERT leaves that test early.
    Engine::Application::SetSystemLanguage(Engine::SystemLanguage::English);
  }
  template <class L>
  L* MakeLabel(const std::string& text, float size) {
    // The box starts at 10 by 10, so another size read later was written by the component under
    // test.
    auto* label = MakeRect("Label", canvas_, {0, 0}, {10, 10})->AddComponent<L>();
    label->text = text;
    label->fontSize = size;
    return label;
  }
  Engine::GameObject* canvas_;
};

// The recording backend measures 0.5 x size per character: 26 characters at 20 are 260 wide.
TEST_F(LabelFittingTest, TextAdjusterShrinksBelowTheLimitThenSizesTheBox) {
  auto* text = MakeLabel<Engine::Text>(std::string(26, 'W'), 20);
  auto* fit = text->gameObject()->AddComponent<TextAdjuster>();
  fit->_IsLimitWidth = true;
  fit->_LimitWidth = 200;
  Step();
  // The text is 26 x 0.5 = 13 wide per unit of size, so 200 would allow about 15.4; the result
  // lands on the whole size below.
  EXPECT_FLOAT_EQ(text->fontSize, 15);  // 195 wide; 16 would be 208
  EXPECT_FLOAT_EQ(Rt(text->gameObject())->sizeDelta.x, 195);
  EXPECT_FLOAT_EQ(Rt(text->gameObject())->sizeDelta.y, 15);

  // A shorter text starts again from the base size.
  text->text = "short";
  Step();
  EXPECT_FLOAT_EQ(text->fontSize, 20);
  EXPECT_FLOAT_EQ(Rt(text->gameObject())->sizeDelta.x, 50);

  // A limit nothing fits under stops at size 0.
  fit->_LimitWidth = 0;
  text->text = "again";
  Step();
  // Five characters at size 1 are still 2.5 wide, which is over 0.
  EXPECT_FLOAT_EQ(text->fontSize, 0);
}

TEST_F(LabelFittingTest, TextAdjusterWithoutLimitFollowsTextChanges) {
  auto* text = MakeLabel<Engine::Text>("abcd", 10);
  text->gameObject()->AddComponent<TextAdjuster>();
  Step();
  text->text = "abcdefgh";
  Step();
  EXPECT_FLOAT_EQ(text->fontSize, 10);
  EXPECT_FLOAT_EQ(Rt(text->gameObject())->sizeDelta.x, 40);
}

TEST_F(LabelFittingTest, LabelWidthAdjusterKeepsTheHeight) {
  auto* label = MakeLabel<Engine::Label>("abcdef", 10);
  label->gameObject()->AddComponent<LabelWidthAdjuster>();
  Step();
  EXPECT_FLOAT_EQ(Rt(label->gameObject())->sizeDelta.x, 30);
  // The height given by MakeLabel survives while the width follows the text: 6 x 5 = 30, then 2 x
  // 5 = 10.
  EXPECT_FLOAT_EQ(Rt(label->gameObject())->sizeDelta.y, 10);
  label->text = "ab";
  Step();
  EXPECT_FLOAT_EQ(Rt(label->gameObject())->sizeDelta.x, 10);
}

TEST_F(LabelFittingTest, FontSetterSwitchesStyledLabelsOnChineseDevices) {
  Engine::Application::SetSystemLanguage(Engine::SystemLanguage::ChineseSimplified);
  ASSERT_TRUE(TextData::Parse(R"({"Text": {}})"));
  Engine::GameObject::Create("TextData")->AddComponent<TextData>();
  auto* outlined = MakeLabel<Engine::Label>("a", 10);
  outlined->font = "Latin";
  outlined->material = "Latin Drop Outline";
  outlined->gameObject()->AddComponent<FontSetter>();
  auto* plainStyle = MakeLabel<Engine::Label>("a", 10);
  plainStyle->material = "Material";
  plainStyle->gameObject()->AddComponent<FontSetter>();
  auto* plain = MakeLabel<Engine::Text>("a", 10);
  plain->font = "Latin";
  plain->gameObject()->AddComponent<FontSetter>();
  Step();
  const std::string cn = TextData::ChineseFont();
  EXPECT_EQ(outlined->font, cn);
  // Only the last word of the old material name is kept, behind the new font's name. "Material" is
  // a single word, so it is kept whole.
  EXPECT_EQ(outlined->material, cn + " Outline");
  EXPECT_EQ(plainStyle->material, cn + " Material");
  EXPECT_EQ(plain->font, "Latin");  // no plain font is set in the game
  TextData::SetPlainFont("Plain");
  // Called directly, the change shows without another Step.
  FontSetter::ChangeFont(*plain);
  EXPECT_EQ(plain->font, "Plain");
}

TEST_F(LabelFittingTest, FontSetterLeavesLabelsAloneElsewhere) {
  ASSERT_TRUE(TextData::Parse(R"({"Text": {}})"));
  Engine::GameObject::Create("TextData")->AddComponent<TextData>();
  auto* label = MakeLabel<Engine::Label>("a", 10);
  label->font = "Latin";
  label->material = "Latin Outline";
  label->gameObject()->AddComponent<FontSetter>();
  Step();
  EXPECT_EQ(label->font, "Latin");
  EXPECT_EQ(label->material, "Latin Outline");
}

// No FontSetter is involved: the two labels differ in material name, and that decides the outline
// flag.
TEST_F(LabelFittingTest, StyledOutlineMaterialDrawsAnOutline) {
  auto* label = MakeLabel<Engine::Label>("a", 10);
  label->material = "Latin Outline";
  auto* other = MakeLabel<Engine::Label>("b", 10);
  other->material = "Latin Glow";
  Step();
  const int a = graphics.Find("a");
  const int b = graphics.Find("b");
  // A negative index means the text was not drawn; it must stop the test before the cast to size_t
  // turns it into a huge index.
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  EXPECT_TRUE(graphics[static_cast<size_t>(a)].outline);
  EXPECT_FALSE(graphics[static_cast<size_t>(b)].outline);
}

}  // namespace
