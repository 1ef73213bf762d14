/*
 * Checks looking up texts in a JSON table: picking the language, filling value slots, resolving
 * references between keys, and what comes back when something is missing or malformed. Tests
 * mostly go through `Use`, which sets the system language, parses a table and adds a component,
 * and then read results with the static `Get`. The table belongs to the type and not to a
 * component, so it has to be reset between tests and between languages. The last test lets the
 * component load the shipped table itself.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/TextData.h"
#include "support/WorldFixture.h"

namespace {

using Frostline::Utility::TextData;

class TextDataTest : public FrostlineTest::WorldFixture {
 protected:
  // The parsed table outlives the component and its world, so it is cleared both before and after
  // each test.
  TextDataTest() { TextData::ResetForRun(); }
  ~TextDataTest() override {
    TextData::ResetForRun();
    Engine::Application::SetSystemLanguage(Engine::SystemLanguage::English);
    // The cycle test's sink captures a local vector by reference, so it must not stay installed
    // once that test is over.
    Engine::Log::SetSink({});
  }
  // Parses `json` and picks the language as the first component would.
  void Use(const std::string& json, Engine::SystemLanguage lang = Engine::SystemLanguage::English) {
    // The language must be set before the component is added, because that is when it is picked.
    Engine::Application::SetSystemLanguage(lang);
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(TextData::Parse(json));
    Engine::GameObject::Create("TextData")->AddComponent<TextData>();
  }
};

TEST_F(TextDataTest, LevelSlotWithAndWithoutValue) {
  Use(R"({"Text": {"Level": "LEVEL {x}!", "Level_cn": "第{x}关"}})");
  EXPECT_EQ(TextData::Get("Level", 12), "LEVEL 12!");
  // Without a value the slot is looked up as key "x", which the table does not hold.
  EXPECT_EQ(TextData::Get("Level"), "LEVEL !");
  // Only the first value counts.
  EXPECT_EQ(TextData::Get("Level", {Engine::FormatArg(int64_t{3}), Engine::FormatArg(int64_t{4})}),
            "LEVEL 3!");
}

TEST_F(TextDataTest, ChineseUsesOnlyTheCnVariant) {
  Use(R"({"Text": {"Level": "LEVEL {x}", "Level_cn": "第{x}关", "Share": "Share me"}})",
      Engine::SystemLanguage::ChineseSimplified);
  EXPECT_TRUE(TextData::IsChinese());
  EXPECT_EQ(TextData::Get("Level", 5), "第5关");
  // "Share" has no `_cn` entry, and the English text is not used in its place.
  EXPECT_EQ(TextData::Get("Share"), "");
  EXPECT_FALSE(TextData::ChineseFont().empty());
}

TEST_F(TextDataTest, TraditionalChineseCountsAsChinese) {
  Use(R"({"Text": {"A": "a", "A_cn": "甲"}})", Engine::SystemLanguage::Chinese);
  EXPECT_EQ(TextData::Get("A"), "甲");
}

TEST_F(TextDataTest, CodesAndReferences) {
  // Inside the raw string `\\n` reaches the JSON parser as an escaped backslash and an n, so the
  // stored text holds a two-character code, which `Get` turns into a line break.
  Use(R"({"Text": {
        "Break": "one\\ntwo\\n",
        "Other": "OTHER",
        "Ref": "see {Other} and {Other}",
        "Nested": "[{Ref}]",
        "Unclosed": "a {Other",
        "Missing": "a{Nope}b",
        "Slot": "{Other}:{x}"}})");
  EXPECT_EQ(TextData::Get("Break"), "one\ntwo\n");
  EXPECT_EQ(TextData::Get("Ref"), "see OTHER and OTHER");
  EXPECT_EQ(TextData::Get("Nested"), "[see OTHER and OTHER]");
  // A brace that is never closed stays as plain text, while a closed reference to an unknown key
  // becomes empty.
  EXPECT_EQ(TextData::Get("Unclosed"), "a {Other");
  EXPECT_EQ(TextData::Get("Missing"), "ab");
  EXPECT_EQ(TextData::Get("Slot", 7), "OTHER:7");
  EXPECT_EQ(TextData::Get("NoSuchKey"), "");
  EXPECT_EQ(TextData::ReplaceVariable("x{Other}y"), "xOTHERy");
  EXPECT_EQ(TextData::ReplaceEnterCode("a\\nb"), "a\nb");
}

TEST_F(TextDataTest, CyclicReferencesStopAndLogOnce) {
  std::vector<std::string> lines;
  Engine::Log::SetSink([&](Engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
  Use(R"({"Text": {"Self": "me {Self}", "A": "a{B}", "B": "b{A}", "Deep0": "0{Deep1}"}})");
  EXPECT_EQ(TextData::Get("Self"), "me {Self}");
  // The reference that would close the cycle is left as written: A gives "a", then B's "b{A}",
  // where {A} is not expanded again.
  EXPECT_EQ(TextData::Get("A"), "ab{A}");
  EXPECT_EQ(TextData::Get("B"), "ba{B}");
  // The second lookup of the same cycle gives the same text but must not add another log line.
  EXPECT_EQ(TextData::Get("Self"), "me {Self}");
  size_t selfLines = 0;
  for (const auto& l : lines) selfLines += l.find("{Self}") != std::string::npos;
  EXPECT_EQ(selfLines, 1u);
}

// A chain longer than the depth bound is not a cycle: it still resolves to the end.
TEST_F(TextDataTest, ChainsLongerThanTheDepthBoundResolve) {
  std::string json = R"({"Text": {)";
  // Each K entry holds one digit and a reference to the next, so resolving K0 goes through twice
  // `MaxDepth` entries. The last one refers to a key that is not in the table, which adds nothing.
  const int n = TextData::MaxDepth * 2;
  for (int i = 0; i < n; ++i) {
    json +=
        "\"K" + std::to_string(i) + "\": \"" + std::to_string(i % 10) + "{K" + std::to_string(i + 1) + "}\",";
  }
  // Every K entry ends in a comma, so a closing pair is needed to keep the JSON valid.
  json += R"("End": ""}})";
  Use(json);
  std::string expected;
  for (int i = 0; i < n; ++i) expected += std::to_string(i % 10);
  EXPECT_EQ(TextData::Get("K0"), expected);
}

TEST_F(TextDataTest, FirstInstanceKeepsTheTableForTheRun) {
  Use(R"({"Text": {"A": "a"}})");
  // The `Ref` turns false once its component is destroyed, which a raw pointer could not show.
  Engine::Ref<TextData> second(Engine::GameObject::Create("Second")->AddComponent<TextData>());
  Step();
  EXPECT_FALSE(second);
  Engine::Object::DestroyImmediate(TextData::Instance()->gameObject());
  EXPECT_EQ(TextData::Instance(), nullptr);
  // With no component left, the lookup still answers from the table.
  EXPECT_EQ(TextData::Get("A"), "a");
}

TEST_F(TextDataTest, UnparsedOrMalformedTableGivesEmptyTexts) {
  EXPECT_EQ(TextData::Get("Level", 1), "");
  EXPECT_FALSE(TextData::Parse("{not json"));
  EXPECT_FALSE(TextData::IsParsed());
  ASSERT_TRUE(TextData::Parse(R"({"Other": 1, "Text": {"A": "a", "N": 5}})"));
  EXPECT_EQ(TextData::Get("A"), "a");
  // A value that is not a string gives an empty text and does not fail the parse.
  EXPECT_EQ(TextData::Get("N"), "");
}

// The shipped table: every key has a Chinese variant, and every text resolves completely in both
// languages.
TEST_F(TextDataTest, ContentTableIsCompleteInBothLanguages) {
  std::ifstream in(Engine::Application::contentPath() + "/Texts/TextData.json");
  ASSERT_TRUE(in);
  const auto doc = nlohmann::json::parse(in);
  const auto& table = doc.at("Text");
  for (const char* key : {"Level", "Common_Ok", "Share", "LocalNotification"}) {
    EXPECT_TRUE(table.contains(key)) << key;
  }
  for (auto lang : {Engine::SystemLanguage::English, Engine::SystemLanguage::ChineseSimplified}) {
    // Without the reset the table and language of the first pass would be kept for the second.
    TextData::ResetForRun();
    Engine::Application::SetSystemLanguage(lang);
    auto* go = Engine::GameObject::Create("TextData");
    go->AddComponent<TextData>();
    ASSERT_TRUE(TextData::IsParsed());
    for (auto& [key, value] : table.items()) {
      if (key.size() > 3 && key.ends_with("_cn")) continue;
      EXPECT_TRUE(table.contains(key + "_cn")) << key;
      // The value fills any {x} slot, so a brace still in the text marks a reference that did not
      // resolve.
      const std::string text = TextData::Get(key, 3);
      EXPECT_FALSE(text.empty()) << key;
      EXPECT_EQ(text.find('{'), std::string::npos) << key;
    }
    Engine::Object::DestroyImmediate(go);
  }
}

}  // namespace
