// Broken content ends the check and a normal run in clear lines naming the file and the field,
// never in a signal, a hang or a silent run: the start-up rules, a stage that breaks when it is
// loaded, and what only shows when drawn (textures, shaders).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/ContentReport.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/ContentError.h"
#include "engine/core/Application.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/World.h"
#include "game/core/data/ContentRules.h"
#include "support/RunProgram.h"
#include "support/TempDirectory.h"

namespace {

using FrostlineTest::ProgramRun;
using FrostlineTest::RunProgram;

namespace fs = std::filesystem;

// A copy of the shipped content with one text replaced in one file.
class ContentCopy {
 public:
  ContentCopy() { fs::copy(FROSTLINE_SOURCE_CONTENT, dir_.str(), fs::copy_options::recursive); }
  std::string str() const { return dir_.str(); }
  void Replace(const std::string& file, const std::string& from, const std::string& to) {
    std::ifstream in(dir_ / file);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    const size_t at = s.find(from);
    ASSERT_NE(at, std::string::npos) << file << ": " << from;
    s.replace(at, from.size(), to);
    std::ofstream(dir_ / file, std::ios::trunc) << s;
  }

 private:
  FrostlineTest::TempDirectory dir_;
};

TEST(BrokenContent, StartUpRulesNameTheFileAndTheField) {
  struct Case {
    const char* file;
    const char* from;
    const char* to;
    const char* error;
  };
  const Case cases[] = {
      {"Assets/Data/DataStage.asset", R"("Order": [)", R"("Order": [], "Unused": [)",
       "Assets/Data/DataStage.asset: Order: the list is empty"},
      {"Assets/Data/DataGame.asset", R"("StageNoLoopStart": 2)", R"("StageNoLoopStart": 0)",
       "Assets/Data/DataGame.asset: System.StageNoLoopStart: 0 is outside 1..12"},
      {"Assets/Data/DataGame.asset", R"("StageNoLoopStart": 2)", R"("StageNoLoopStart": 13)",
       "System.StageNoLoopStart: 13 is outside 1..12"},
      {"Assets/Data/DataGame.asset", R"("MoneyAmount": 5)", R"("MoneyAmount": 1e400)",
       "Assets/Data/DataGame.asset: cannot load the game data: Assets/Data/DataGame.asset: invalid JSON"},
      {"Assets/Data/DataStage.asset", R"("Name": "Stage03")", R"("Name": "Stage99")",
       "Order[2].Name: no stage template 'Stage99'"},
      {"Texts/TextData.json", R"("Text": {)", R"("Text": {{)",
       "Texts/TextData.json: the text table is not of the form"},
      {"Texts/TextData.json", R"("Text": {)", R"("Texts": {)",
       "Texts/TextData.json: the text table is not of the form"},
      {"Scenes/BuildList.json", "", "",  // the whole file is replaced below
       "Scenes/BuildList.json: Scenes: the build list has no scenes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    ContentCopy content;
    if (*c.from) content.Replace(c.file, c.from, c.to);
    if (std::string(c.file) == "Scenes/BuildList.json") {
      std::ofstream(content.str() + "/" + c.file, std::ios::trunc) << R"({"Scenes": []})";
    }
    Engine::ProjectSettings::Load(content.str() + "/ProjectSettings.json");
    Engine::World world;
    Engine::AssetSystem& assets = Engine::AssetSystem::Install(world, content.str());
    Engine::ContentErrors errors;
    errors.SetLogging(false);
    Frostline::Data::ContentRules::Check(assets, errors);
    EXPECT_NE(errors.ToString().find(c.error), std::string::npos) << errors.ToString();
  }
  // The shipped content passes.
  Engine::ProjectSettings::Load(std::string(FROSTLINE_SOURCE_CONTENT) + "/ProjectSettings.json");
  Engine::World world;
  Engine::ContentErrors errors;
  Frostline::Data::ContentRules::Check(Engine::AssetSystem::Install(world, FROSTLINE_SOURCE_CONTENT), errors);
  EXPECT_TRUE(errors.empty()) << errors.ToString();
}

TEST(BrokenContent, TheGameRefusesToStartOnContentTheRulesReject) {
  ContentCopy content;
  content.Replace("Assets/Data/DataStage.asset", R"("Order": [)", R"("Order": [], "Unused": [)");
  FrostlineTest::TempDirectory data;
  const ProgramRun r = RunProgram("--headless --frames 600 --content " + content.str() + " --data-dir " + data.str());
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("frostline: Assets/Data/DataStage.asset: Order: the list is empty"), std::string::npos)
      << r.output;
}

// A stage whose course is broken used to crash the run (or, unbuilt, hang it): it now ends the run
// at the frame it loads, with the loader's line. So does a stage file that cannot be read at all.
TEST(BrokenContent, ABrokenStageEndsTheRunWithTheLoadersLine) {
  ContentCopy content;
  content.Replace("Assets/Prefabs/Stages/Stage01.prefab", R"({"anchors": [[)", R"({"anchors": "none", "x": [[)");
  FrostlineTest::TempDirectory data;
  const ProgramRun r = RunProgram("--headless --autoplay perfect --stages 1 --content " + content.str() +
                                  " --data-dir " + data.str());
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("Stage01.prefab: Stage01/Course: PathCreator.anchors: expected a list, got a string"),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("stopped at frame"), std::string::npos) << r.output;

  // A stage file that does not even parse (cut short on a full disk) built nothing: the bot waited
  // out its ten minutes on an empty course and called it stuck.
  ContentCopy cut;
  cut.Replace("Assets/Prefabs/Stages/Stage01.prefab", R"({"anchors": [[)", R"({"anchors": [[")");
  const ProgramRun c = RunProgram("--headless --autoplay perfect --stages 1 --content " + cut.str() +
                                  " --data-dir " + data.str());
  EXPECT_EQ(c.exitCode, 1) << c.output;
  EXPECT_NE(c.output.find("frostline: Stage01: Assets/Prefabs/Stages/Stage01.prefab: invalid JSON"), std::string::npos)
      << c.output;
  EXPECT_EQ(c.output.find("outcome=stuck"), std::string::npos) << c.output;
}

// A missing shader breaks every object drawn with it: the run names the cause once, with the first
// place and a count of the others, instead of a line per object.
TEST(BrokenContent, AMissingShaderStopsTheRunWithItsCauseOnce) {
  ContentCopy content;
  fs::remove(fs::path(content.str()) / "Shaders/Lit.shader");
  FrostlineTest::TempDirectory data;
  const ProgramRun r = RunProgram("--headless --frames 120 --content " + content.str() + " --data-dir " + data.str());
  EXPECT_EQ(r.exitCode, 1) << r.output;
  size_t mentions = 0;
  for (size_t at = r.output.find("unknown shader 'Shaders/Lit'"); at != std::string::npos;
       at = r.output.find("unknown shader 'Shaders/Lit'", at + 1)) {
    ++mentions;
  }
  EXPECT_EQ(mentions, 2u) << r.output;
  EXPECT_NE(r.output.find("more places with the same cause: unknown shader 'Shaders/Lit'"), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("stopped at frame"), std::string::npos) << r.output;
}

// The report's lines: an error found twice is one line; folded, the places sharing a cause are counted.
TEST(BrokenContent, ReportLinesDropRepeatsAndFoldSharedCauses) {
  const std::vector<Engine::ContentError> errors = {
      {"A.prefab", "A/Ball", "MeshRenderer.sharedMaterials[0]", "Red.mat: Shader: unknown shader 'Lit'"},
      {"A.prefab", "A/Ball", "MeshRenderer.sharedMaterials[0]", "Red.mat: Shader: unknown shader 'Lit'"},
      {"B.prefab", "B/Knot", "MeshRenderer.sharedMaterials[0]", "Blue.mat: Shader: unknown shader 'Lit'"},
      {"C.prefab", "C", "Money._Pos", "expected a number"},
  };
  EXPECT_EQ(Frostline::ContentReportLines(errors, false),
            (std::vector<std::string>{errors[0].ToString(), errors[2].ToString(), errors[3].ToString()}));
  EXPECT_EQ(Frostline::ContentReportLines(errors, true),
            (std::vector<std::string>{errors[0].ToString(), errors[3].ToString(),
                                      "... and 1 more place with the same cause: unknown shader 'Lit'"}));
}

TEST(BrokenContent, TheCheckerFindsMissingTexturesAndShadersThatDoNotCompile) {
  ContentCopy content;
  content.Replace("Assets/Prefabs/UI/MessagePopup.prefab", "Assets/Textures/UI/Panel.png",
                  "Assets/Textures/UI/NoSuch.png");
  content.Replace("Shaders/Lit.shader", "  gl_Position = ", "  undeclared_value = 1;\n  gl_Position = ");
  const ProgramRun r = RunProgram("--check-content --content " + content.str());
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("MessagePopup/Root/Panel: Image.sprite: unknown key 'Assets/Textures/UI/NoSuch.png'"),
            std::string::npos)
      << r.output;
  if (r.output.find("note: shaders not compiled") == std::string::npos) {
    EXPECT_NE(r.output.find("Shaders/Lit.shader: vertex stage does not compile"), std::string::npos) << r.output;
  }
}

}  // namespace
