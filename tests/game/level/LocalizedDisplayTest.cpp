// Fixed texts and pictures of the display in the player's language.
#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/TextData.h"
#include "game/foundation/Instance.h"
#include "game/level/presenter/ImageSetter.h"
#include "game/level/presenter/LevelNo.h"
#include "game/level/presenter/TextSetter.h"
#include "support/GameFixture.h"

namespace FrostlineTest {
namespace {

using Engine::GameObject;
using Engine::SystemLanguage;
using Frostline::App::Presenter::ImageSetter;
using Frostline::App::Presenter::LevelNo;
using Frostline::App::Presenter::TextSetter;
using Frostline::Utility::TextData;

// A key with "_cn" appended holds the Chinese text, and {x} is replaced by the number: level 12
// gives "LEVEL 12".
constexpr const char* kTable =
    R"({"Text": {"Level": "LEVEL {x}", "Level_cn": "第{x}关", "Hud_Fever": "FEVER", "Hud_Fever_cn": "狂热"}})";

class LocalizedDisplayTest : public GameFixture {
 protected:
  // Uses a small content folder of its own, whose pictures have known sizes and variants. The
  // table is cleared so that texts from an earlier test cannot answer.
  LocalizedDisplayTest() : GameFixture(std::string(FROSTLINE_TEST_FIXTURES) + "/localized") {
    TextData::ResetForRun();
  }
  // The language and the text table are static, so both are put back for the tests that follow.
  ~LocalizedDisplayTest() override {
    TextData::ResetForRun();
    Engine::Application::SetSystemLanguage(SystemLanguage::English);
  }
  // Clears the old table, sets the language, then parses, so no entry from the previous language
  // pass survives. Call it before the labels are activated.
  void Use(SystemLanguage lang) {
    TextData::ResetForRun();
    Engine::Application::SetSystemLanguage(lang);
    ASSERT_TRUE(TextData::Parse(kTable));
    GameObject::Create("TextData")->AddComponent<TextData>();
  }
  // Returns the text on an object that is still inactive, so the caller can fill in fields before
  // the setter starts. The setter is handed out only if a pointer is given.
  template <class TText, class TSetter>
  TText* Labelled(TSetter** setter = nullptr) {
    GameObject* go = GameObject::CreateWithTransform<Engine::RectTransform>("Label");
    go->SetActive(false);
    auto* text = go->AddComponent<TText>();
    auto* s = go->AddComponent<TSetter>();
    if (setter) *setter = s;
    return text;
  }
};

TEST_F(LocalizedDisplayTest, TextSetterAndLevelNoSpeakThePlayersLanguage) {
  for (SystemLanguage lang : {SystemLanguage::English, SystemLanguage::ChineseSimplified}) {
    SCOPED_TRACE(static_cast<int>(lang));
    const bool cn = lang == SystemLanguage::ChineseSimplified;
    Use(lang);
    // This content has no manager templates: the controller is placed by hand.
    auto* game = Frostline::Instance::game();
    // The second language pass runs in the same world and finds the controller placed by the
    // first.
    if (!game)
      game = GameObject::Create("GameController")->AddComponent<Frostline::App::Manager::GameController>();
    game->StageDisplayNo = 12;

    TextSetter* plainSetter = nullptr;
    TextSetter* labelSetter = nullptr;
    Engine::Text* plain = Labelled<Engine::Text, TextSetter>(&plainSetter);
    Engine::Label* label = Labelled<Engine::Label, TextSetter>(&labelSetter);
    // Placeholder names that differ from the Chinese ones, so both a swap and its absence are
    // visible.
    label->font = "Latin";
    label->material = "Latin Outline";
    plainSetter->_VariableName = labelSetter->_VariableName = "Hud_Fever";
    Engine::Text* level = Labelled<Engine::Text, LevelNo>();
    // The setters start only now, with variable names and styles in place. The cast gives the list
    // a single element type.
    for (auto* t : {plain, static_cast<Engine::Text*>(label), level}) t->gameObject()->SetActive(true);
    Step(1);

    EXPECT_EQ(plain->text, cn ? "狂热" : "FEVER");
    EXPECT_EQ(label->text, cn ? "狂热" : "FEVER");
    EXPECT_EQ(level->text, cn ? "第12关" : "LEVEL 12");
    // Styled labels take the Chinese face and its matching style on Chinese devices.
    EXPECT_EQ(label->font, cn ? TextData::ChineseFont() : "Latin");
    // The style name is built from the face name plus " Outline", so the label keeps its outline
    // when the face changes.
    EXPECT_EQ(label->material, cn ? TextData::ChineseFont() + " Outline" : "Latin Outline");
  }
}

TEST(ImageSetterKey, PutsTheSuffixBeforeTheExtension) {
  EXPECT_EQ(ImageSetter::ChineseKey("Assets/Textures/UI/Logo.png"), "Assets/Textures/UI/Logo_cn.png");
  EXPECT_EQ(ImageSetter::ChineseKey("UI/Logo"), "UI/Logo_cn");
  // The dot belongs to a folder, not to an extension, so the suffix goes at the very end and not
  // after "Art".
  EXPECT_EQ(ImageSetter::ChineseKey("Art.v2/Logo"), "Art.v2/Logo_cn");
}

TEST_F(LocalizedDisplayTest, ImageSetterShowsTheChinesePictureAtItsNativeSize) {
  struct Case {
    SystemLanguage lang;
    const char* sprite;
    bool chinese;
  };
  // Chinese and ChineseSimplified take the variant; ChineseTraditional keeps the default picture.
  for (Case c : {Case{SystemLanguage::English, "Assets/Textures/Logo.png", false},
                 Case{SystemLanguage::Chinese, "Assets/Textures/Logo.png", true},
                 Case{SystemLanguage::ChineseSimplified, "Assets/Textures/Logo.png", true},
                 Case{SystemLanguage::ChineseTraditional, "Assets/Textures/Logo.png", false},
                 // No Chinese variant: the picture stays.
                 Case{SystemLanguage::ChineseSimplified, "Assets/Textures/Plain.png", false}}) {
    SCOPED_TRACE(std::string(c.sprite) + " " + std::to_string(static_cast<int>(c.lang)));
    Engine::Application::SetSystemLanguage(c.lang);
    GameObject* go = GameObject::CreateWithTransform<Engine::RectTransform>("Logo");
    go->SetActive(false);
    auto* image = go->AddComponent<Engine::Image>();
    image->sprite = c.sprite;
    auto* rt = static_cast<Engine::RectTransform*>(go->transform());
    // Deliberately unlike the variant's native 48 by 20, so a resize shows, and so does an
    // unwanted one where the picture stays.
    rt->SetSizeDelta({100, 50});
    go->AddComponent<ImageSetter>();
    // The language, sprite and size must be set before this. No frame is stepped afterwards, so
    // the swap has to happen during activation.
    go->SetActive(true);

    EXPECT_EQ(image->sprite, c.chinese ? ImageSetter::ChineseKey(c.sprite) : std::string(c.sprite));
    EXPECT_EQ(rt->sizeDelta, c.chinese ? Engine::Vector2(48, 20) : Engine::Vector2(100, 50));
    // Removed at once so that the next case starts without this picture.
    Engine::Object::DestroyImmediate(go);
  }
}

}  // namespace
}  // namespace FrostlineTest
