// `frostline --check-content` on the shipped content and on a broken fixture.
#include "engine/core/Application.h"
#include "support/RunProgram.h"
#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include "AssetTestTypes.h"
#include "engine/assets/ContentCheck.h"
#include "engine/core/ProjectSettings.h"

namespace {

using FrostlineTest::ProgramRun;
using FrostlineTest::RunProgram;

const std::string kBroken = std::string(FROSTLINE_TEST_FIXTURES) + "/broken-content";

TEST(CheckContent, ShippedContentIsClean) {
  const ProgramRun r = RunProgram("--check-content --content " + std::string(FROSTLINE_SOURCE_CONTENT));
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // The colon and space before the zero matter: they keep a count such as ": 10 errors" from
  // matching.
  EXPECT_NE(r.output.find(": 0 errors"), std::string::npos) << r.output;
}

TEST(CheckContent, BrokenContentReportsEveryErrorAndFails) {
  // Order counts here. The program's output is only searched for each line, but the in-process
  // check further down compares its whole error list with this one, element by element.
  const std::vector<std::string> expected = {
      "Scenes/BuildList.json: Absent: scene file Scenes/Absent.scene does not exist",
      "Assets/Bad.prefab: Bad: Tag: unknown tag 'NoSuchTag'",
      "Assets/Bad.prefab: Bad: Transform.Scale: expected 3 numbers, got 2",
      "Scenes/Broken.scene: Root: Layer: unknown layer 'NoSuchLayer'",
      "Scenes/Broken.scene: Root/Gimmick: NoSuchType: unknown type 'NoSuchType'",
      "Scenes/Broken.scene: Root/Gimmick: Transform.Nope: unknown field 'Nope' of Transform",
      "Scenes/Broken.scene: Root/Lost: Prefab: unknown key 'Assets/Missing.prefab': no file "
      "Assets/Missing.prefab "
      "in the content",
      "Scenes/Broken.scene: Root/Gimmick: Transform.Position: expected 3 numbers, got a string",
  };
  const ProgramRun r = RunProgram("--check-content --content " + kBroken);
  EXPECT_EQ(r.exitCode, 1);
  // The added newline pins the end of each message, so a line that carries extra text after the
  // expected words does not match.
  for (const auto& line : expected)
    EXPECT_NE(r.output.find(line + "\n"), std::string::npos) << line << "\n" << r.output;
  // The program's checker adds the game's own rules: this tree is no game.
  EXPECT_NE(r.output.find("DataStage: cannot load the stage lists"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Texts/TextData.json: cannot read the text table"), std::string::npos) << r.output;
  // Ten is the eight expected lines plus the two game rule errors just above.
  EXPECT_NE(r.output.find("checked 2 files: 10 errors"), std::string::npos) << r.output;

  // Called directly, the check runs without the game's rules, so it must give exactly the eight
  // errors and nothing more.
  Engine::ContentCheckReport report = Engine::CheckContent(kBroken);
  std::vector<std::string> got;
  for (const auto& e : report.errors.list()) got.push_back(e.ToString());
  EXPECT_EQ(got, expected);
  // Loads the shipped settings last, so tests that run later in this process start from them and
  // not from whatever the broken tree left behind.
  Engine::ProjectSettings::Load(std::string(FROSTLINE_SOURCE_CONTENT) + "/ProjectSettings.json");
}

}  // namespace
