// `frostline save show|export|import`.
#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/SaveCommand.h"
#include "engine/core/Application.h"
#include "game/core/DiskFileOperations.h"
#include "game/core/SaveManager.h"
#include "support/RunProgram.h"
#include "support/TempDirectory.h"

using namespace Frostline;
using FrostlineTest::TempDirectory;

namespace {

// Each test has its own directory and its own pair of streams. The streams collect the text of all
// calls in a test, so they are emptied with str("") wherever a later check must see one call's
// output alone.
class SaveCommandTest : public ::testing::Test {
 protected:
  // Commands called inside this process get no --content option, so the path is set here; tests
  // that start the program pass it as an argument.
  SaveCommandTest() { Engine::Application::SetContentPath(FROSTLINE_SOURCE_CONTENT); }

  void WriteText(const std::string& path, const std::string& text) {
    // Binary mode keeps newlines and raw bytes such as 0x80 exactly as the test gives them.
    std::ofstream(path, std::ios::binary) << text;
  }
  std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Starts a save manager on the directory, as the game does, and hands it back.
  std::unique_ptr<App::Manager::SaveManager> Start(const std::string& dir) {
    auto m = std::make_unique<App::Manager::SaveManager>();
    // The directories must be set before StartUp, which loads from them. Calling Start again on
    // the same directory therefore shows what reached the disk, whatever an earlier manager still
    // holds in memory.
    m->SetDirectories(dir, dir + "/internal");
    m->StartUp();
    return m;
  }

  TempDirectory dir;
  std::ostringstream out, err;
};

}  // namespace

TEST_F(SaveCommandTest, ShowPrintsTheSaveAndExportWritesTheSameText) {
  EXPECT_EQ(SaveCommand::Show(dir.str(), out, err), 1);
  EXPECT_NE(err.str().find("no readable save"), std::string::npos);

  auto m = Start(dir.str());
  m->Game().Coin = 4321;
  ASSERT_TRUE(m->Save());
  out.str("");
  ASSERT_EQ(SaveCommand::Show(dir.str(), out, err), 0);
  const std::string shown = out.str();
  // rfind from position 0 can match only at the very start, so this pins the first members, their
  // order and the two-space indent.
  EXPECT_EQ(shown.rfind("{\n  \"Config\": {\n    \"IsSe\": true,", 0), 0u);
  EXPECT_NE(shown.find("\"Coin\": 4321,"), std::string::npos);

  ASSERT_EQ(SaveCommand::Export(dir.str(), dir / "out.json", out, err), 0);
  EXPECT_EQ(ReadText(dir / "out.json"), shown);
}

// The pair on disk is read once before the cases and compared after each, so a refused import that
// wrote even one of the two files is caught at the case that did it.
TEST_F(SaveCommandTest, ImportRefusesBadInputAndLeavesTheSaveUntouched) {
  auto m = Start(dir.str());
  m->Game().Coin = 10;
  ASSERT_TRUE(m->Save());
  const auto game = Core::DiskFileOperations::Shared().ReadAll(dir / "game.bin", 1 << 20);
  const auto system = Core::DiskFileOperations::Shared().ReadAll(dir / "system.bin", 1 << 20);

  struct Case {
    const char* text;
    const char* reason;
  };
  const Case cases[] = {
      {"not json", "is not a save record"},
      {"[1]", "not a JSON object"},
      {R"({"Game":{"Coin":"12"}})", "Game.Coin: expected an integer"},
      {R"({"Game":{"Coin":12,"Coins":5}})", "Game.Coins: not a member"},
      {R"({"Game":{"Stages":[{"StageNo":1.5}]}})", "Game.Stages[0].StageNo"},
      // Counts the game can never reach (the next sum would wrap) or that go below zero.
      {R"({"Game":{"Coin":2147483647}})", "Game.Coin: expected a count from 0 to 999999999"},
      {R"({"Game":{"DiamondNum":-5}})", "Game.DiamondNum: expected a count"},
      {R"({"Game":{"Stages":[{"Round":-1}]}})", "Game.Stages[0].Round: expected a count"},
      // What the file holds reaches the terminal escaped: a key carrying a colour sequence, raw bytes.
      {R"({"Game":{"Coin":1},"\u001b[31mRed":1})", "\\x1b[31mRed: not a member"},
      {"\x80\xfe\x1b[2J", "is not a save record"},
  };
  for (const Case& c : cases) {
    // Without this, a reason printed for an earlier case could satisfy the search below.
    err.str("");
    WriteText(dir / "in.json", c.text);
    EXPECT_EQ(SaveCommand::Import(dir.str(), dir / "in.json", out, err), 1) << c.text;
    EXPECT_NE(err.str().find(c.reason), std::string::npos) << err.str();
    for (const char ch : err.str()) {
      // The cast makes byte 0x80 read as 128 where char is signed, not as -128. Newline and 0x20
      // to 0x7E may pass; 0x1B and 0x80 may not.
      const auto u = static_cast<unsigned char>(ch);
      EXPECT_TRUE(ch == '\n' || (u >= 0x20 && u < 0x7F)) << c.text << ": byte " << int(u) << " printed raw";
    }
    EXPECT_EQ(Core::DiskFileOperations::Shared().ReadAll(dir / "game.bin", 1 << 20), game);
    EXPECT_EQ(Core::DiskFileOperations::Shared().ReadAll(dir / "system.bin", 1 << 20), system);
  }
}

TEST_F(SaveCommandTest, ImportWritesAPairTheGameLoadsAndExportImportRoundTrips) {
  // The coins sit exactly on the highest count that import accepts, and members left out take
  // their defaults, such as the stage's Round of 0.
  WriteText(dir / "in.json", R"({"Game":{"Coin":999999999,"Round":3,"Stages":[{"Mode":1,"StageNo":4}]}})");
  ASSERT_EQ(SaveCommand::Import(dir.str(), dir / "in.json", out, err), 0) << err.str();
  auto m = Start(dir.str());
  EXPECT_EQ(m->lastLoadOutcome(), Core::SaveSystem::LoadOutcome::Loaded);
  EXPECT_EQ(m->Game().Coin, 999999999);
  EXPECT_EQ(m->Game().Round, 3);
  EXPECT_EQ(m->GetStageData(App::GameMode::Bonus, 4).Round, 0);  // the imported record, not a new one
  // Round 0 alone would also fit a newly made record; the count staying at 1 shows that the lookup
  // found the imported one, with Mode 1 read as Bonus.
  EXPECT_EQ(m->Game().Stages.size(), 1u);

  // The first export spells out the full record, so equal texts after another import mean that no
  // member was lost or changed on the way.
  ASSERT_EQ(SaveCommand::Export(dir.str(), dir / "a.json", out, err), 0);
  ASSERT_EQ(SaveCommand::Import(dir.str(), dir / "a.json", out, err), 0);
  ASSERT_EQ(SaveCommand::Export(dir.str(), dir / "b.json", out, err), 0);
  EXPECT_EQ(ReadText(dir / "a.json"), ReadText(dir / "b.json"));
}

// An import replaces the save but keeps the one it replaced as a backup: importing the wrong file
// (an empty record is a valid fresh save) loses nothing.
TEST_F(SaveCommandTest, ImportKeepsTheSaveItReplaces) {
  auto m = Start(dir.str());
  m->Game().Coin = 321;
  ASSERT_TRUE(m->Save());
  m.reset();
  WriteText(dir / "empty.json", "{}");
  ASSERT_EQ(SaveCommand::Import(dir.str(), dir / "empty.json", out, err), 0) << err.str();
  // Zero coins show that import replaces the record and does not merge into it, or 321 would
  // remain.
  EXPECT_EQ(Start(dir.str())->Game().Coin, 0);
  EXPECT_NE(out.str().find("the save it replaced was kept in " + std::string(Core::SaveSystem::BackupPrefix)),
            std::string::npos)
      << out.str();
  out.str("");
  ASSERT_EQ(SaveCommand::Backups(dir.str(), out, err), 0) << err.str();
  // The trailing space keeps a longer number such as 3210 from matching.
  EXPECT_NE(out.str().find("coins=321 "), std::string::npos) << out.str();
}

TEST_F(SaveCommandTest, TheProgramDispatchesTheSaveSubcommand) {
  auto run = [&](const std::string& args) {
    // Here --content stands before the subcommand and --data-dir after it, so both places are
    // covered.
    return FrostlineTest::RunProgram("--content " + std::string(FROSTLINE_SOURCE_CONTENT) + " " + args);
  };
  Start(dir.str())->Save();
  const FrostlineTest::ProgramRun shown = run("save show --data-dir " + dir.str());
  EXPECT_EQ(shown.exitCode, 0) << shown.output;
  EXPECT_NE(shown.output.find("\"PlayingStageNo\": 0"), std::string::npos) << shown.output;
  EXPECT_EQ(run("save").exitCode, 2);
  // An import file that does not exist is a usage error with code 2, while one with bad content
  // gives 1, as in the refusal test above.
  EXPECT_EQ(run("save import --data-dir " + dir.str() + " " + (dir / "missing.json")).exitCode, 2);
  EXPECT_EQ(run("--headless --frames 2 --data-dir " + dir.str()).exitCode, 0);
}

// A pair the game moved aside is listed and comes back with restore; the save it replaces is kept.
TEST_F(SaveCommandTest, BackupsAreListedAndRestored) {
  auto m = Start(dir.str());
  m->Game().Coin = 321;
  ASSERT_TRUE(m->Save());
  // Cutting system.bin to 10 bytes makes the pair unreadable. The next start sets both files
  // aside, including the intact game.bin with its 321 coins, and begins afresh.
  std::filesystem::resize_file(dir / "system.bin", 10);
  auto reset = Start(dir.str());
  const std::string folder = reset->backupFolder();
  ASSERT_FALSE(folder.empty());
  reset->Game().Coin = 5;
  ASSERT_TRUE(reset->Save());

  ASSERT_EQ(SaveCommand::Backups(dir.str(), out, err), 0) << err.str();
  EXPECT_NE(out.str().find(folder + "  coins=321 "), std::string::npos) << out.str();

  // In turn: a path that climbs out, a climb hidden behind the right prefix, a real file that is
  // no backup, and a well-formed name with nothing behind it.
  for (const char* bad : {"../x", "backup-../../etc", "game.bin", "backup-none"}) {
    err.str("");
    EXPECT_EQ(SaveCommand::Restore(dir.str(), bad, out, err), 1) << bad;
    EXPECT_FALSE(err.str().empty());
  }
  out.str("");
  ASSERT_EQ(SaveCommand::Restore(dir.str(), folder, out, err), 0) << err.str();
  // `reset` still holds 5 coins in memory, so only a new manager can show what was restored.
  EXPECT_EQ(Start(dir.str())->Game().Coin, 321);
  out.str("");
  ASSERT_EQ(SaveCommand::Backups(dir.str(), out, err), 0);
  EXPECT_NE(out.str().find("coins=5 "), std::string::npos) << "the replaced save was kept: " << out.str();
}

// The notice of a fresh start names the commands that bring the old save back; run as printed, in
// a data directory whose name needs quoting, they find it.
TEST_F(SaveCommandTest, TheFreshStartNoticeGivesCommandsThatWorkAsPrinted) {
  const std::string data = dir / "my saves";
  std::filesystem::create_directories(data);
  auto m = Start(data);
  m->Game().Coin = 77;
  ASSERT_TRUE(m->Save());
  m.reset();
  std::filesystem::resize_file(std::filesystem::path(data) / "system.bin", 10);
  auto run = [&](const std::string& args) {
    return FrostlineTest::RunProgram("--content " + std::string(FROSTLINE_SOURCE_CONTENT) + " " + args);
  };
  const FrostlineTest::ProgramRun started = run("--headless --frames 2 --data-dir '" + data + "'");
  const std::string lead = "bring back: frostline save restore ";
  const size_t at = started.output.find(lead);
  ASSERT_NE(at, std::string::npos) << started.output;
  // Takes the text between the lead and the next closing bracket, which is the folder name and its
  // options, ready to follow `save restore`.
  const std::string command = started.output.substr(at + lead.size(), started.output.find(')', at) - at - lead.size());
  // Unquoted, the shell would split `my saves` into two arguments and the restore would look in
  // the wrong place.
  EXPECT_NE(command.find("--data-dir '" + data + "'"), std::string::npos) << command;
  const FrostlineTest::ProgramRun restored = run("save restore " + command);
  ASSERT_EQ(restored.exitCode, 0) << restored.output;
  EXPECT_EQ(Start(data)->Game().Coin, 77);
}
