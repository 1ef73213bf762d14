// Saves that cannot be loaded or written: the only copy is moved aside before a reset, a failed
// write keeps the progress in memory and is retried, the player is told once, and nothing is
// written through a planted link, left behind, or written over a save another key made.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "SaveTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/PlayerNotice.h"
#include "game/core/SavePairStore.h"
#include "support/MemoryFileOperations.h"
#include "support/TempDirectory.h"
#include "support/WorldFixture.h"

using namespace Frostline;
using namespace Frostline::App::Manager;
using namespace FrostlineTest;
using Outcome = Core::SaveSystem::LoadOutcome;
namespace fs = std::filesystem;

namespace {

class NoticeCapture {
 public:
  NoticeCapture() {
    Core::PlayerNotice::SetSink([this](std::string_view l) { lines.emplace_back(l); });
  }
  ~NoticeCapture() { Core::PlayerNotice::SetSink(nullptr); }
  std::vector<std::string> lines;
};

// A pair holding 500 coins and three cleared stages.
void WriteGoodSave(const TempDirectory& dir) {
  auto m = MakeSave(dir.str());
  m->StartUp();
  m->Game().Coin = 500;
  for (int no = 1; no <= 3; ++no) m->GetStageData(App::GameMode::Default, no).IsClear = true;
  ASSERT_TRUE(m->Save());
}

std::vector<std::string> BackupFolders(const TempDirectory& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir.str())) {
    const std::string name = e.path().filename().string();
    if (e.is_directory() && name.rfind(Core::SaveSystem::BackupPrefix, 0) == 0) out.push_back(name);
  }
  return out;
}

}  // namespace

TEST(SaveFailureTest, AnIntactGameFileIsMovedAsideBeforeADamagedSystemFileResetsIt) {
  struct Case {
    const char* name;
    std::function<void(const TempDirectory&)> damage;
  };
  const Case cases[] = {
      {"system.bin missing", [](const TempDirectory& d) { fs::remove(d / "system.bin"); }},
      {"system.bin cut short", [](const TempDirectory& d) { fs::resize_file(d / "system.bin", 20); }},
      {"system.bin of other bytes", [](const TempDirectory& d) { WriteFile(d / "system.bin", SystemFileFor({1, 2})); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDirectory dir;
    WriteGoodSave(dir);
    const auto game = ReadFile(dir / "game.bin");
    c.damage(dir);

    NoticeCapture notice;
    auto m = MakeSave(dir.str());
    m->StartUp();
    EXPECT_EQ(m->Game().Coin, 0);  // the reset itself stays
    ASSERT_EQ(BackupFolders(dir).size(), 1u);
    const std::string folder = BackupFolders(dir)[0];
    EXPECT_EQ(m->backupFolder(), folder);
    EXPECT_EQ(ReadFile(dir / (folder + "/game.bin")), game) << "the only copy survives";
    ASSERT_EQ(notice.lines.size(), 1u);
    EXPECT_NE(notice.lines[0].find("frostline save restore " + folder), std::string::npos) << notice.lines[0];
    // The fresh pair is whole, and later saves leave the backup alone.
    EXPECT_EQ(Core::SystemData::Decode(ReadFile(dir / "system.bin"))->HashCode,
              Core::SaveCipher::Sha256Hex(ReadFile(dir / "game.bin")));
    m->Game().Coin = 7;
    ASSERT_TRUE(m->Save());
    EXPECT_EQ(BackupFolders(dir).size(), 1u);
    EXPECT_EQ(notice.lines.size(), 1u);
  }
}

TEST(SaveFailureTest, AFailedWriteKeepsProgressRetriesAndTellsThePlayerOnce) {
  TempDirectory dir;
  WriteGoodSave(dir);
  NoticeCapture notice;
  auto m = MakeSave(dir.str());
  m->StartUp();
  ASSERT_EQ(m->Game().Coin, 500);
  // The live file turned into a directory: the rename over it fails.
  const auto game = ReadFile(dir / "game.bin");
  fs::remove(dir / "game.bin");
  fs::create_directory(dir / "game.bin");

  m->Game().Coin = 600;
  EXPECT_FALSE(m->Save());
  m->Game().Coin = 700;
  EXPECT_FALSE(m->Save());
  EXPECT_EQ(m->Game().Coin, 700) << "progress stays in memory";
  EXPECT_EQ(m->saveAttempts(), 2);
  EXPECT_EQ(m->savesCommitted(), 0);
  EXPECT_NE(m->lastSaveError().find("game.bin"), std::string::npos) << m->lastSaveError();
  ASSERT_EQ(notice.lines.size(), 1u) << "told once, not at every save";
  EXPECT_NE(notice.lines[0].find("could not be saved"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "game.bin.tmp"));
  EXPECT_FALSE(fs::exists(dir / "system.bin.tmp"));

  fs::remove(dir / "game.bin");
  EXPECT_TRUE(m->Save()) << "the next save tries again";
  EXPECT_TRUE(m->lastSaveError().empty());
  auto again = MakeSave(dir.str());
  again->StartUp();
  EXPECT_EQ(again->lastLoadOutcome(), Outcome::Loaded);
  EXPECT_EQ(again->Game().Coin, 700);
}

TEST(SaveFailureTest, ASaveTooLargeToLoadIsNotWrittenAndLeavesNoTemporaryFile) {
  TempDirectory dir;
  WriteGoodSave(dir);
  const auto game = ReadFile(dir / "game.bin");
  auto m = MakeSave(dir.str());
  m->StartUp();
  m->Game().Guid = std::string(Core::GameFile::MaxFileSize, 'a');
  EXPECT_FALSE(m->Save());
  EXPECT_EQ(ReadFile(dir / "game.bin"), game);
  EXPECT_FALSE(fs::exists(dir / "game.bin.tmp"));

  // A read-back failure after the temporary file was written removes it too.
  MemoryFileOperations memory;
  struct NoReadBack final : Core::IFileOperations {
    Core::IFileOperations& in;
    explicit NoReadBack(Core::IFileOperations& i) : in(i) {}
    bool Exists(const std::string& p) override { return in.Exists(p); }
    std::optional<std::vector<uint8_t>> ReadAll(const std::string& p, size_t max) override {
      if (p.ends_with(".tmp")) return std::nullopt;
      return in.ReadAll(p, max);
    }
    bool WriteAll(const std::string& p, std::span<const uint8_t> b) override { return in.WriteAll(p, b); }
    bool Sync(const std::string& p) override { return in.Sync(p); }
    bool Rename(const std::string& a, const std::string& b) override { return in.Rename(a, b); }
    bool Remove(const std::string& p) override { return in.Remove(p); }
    bool SyncDirectory(const std::string& d) override { return in.SyncDirectory(d); }
    bool CreateDirectories(const std::string& d) override { return in.CreateDirectories(d); }
  } failing(memory);
  auto onMemory = MakeSave("/save", &failing);
  EXPECT_FALSE(onMemory->Save());
  EXPECT_EQ(memory.files.count("/save/game.bin.tmp"), 0u);
  // A first save has nothing earlier to fall back on, and must not claim one.
  EXPECT_EQ(onMemory->lastSaveError().find("previous save"), std::string::npos) << onMemory->lastSaveError();
  ASSERT_TRUE(MakeSave("/save", &memory)->Save());
  EXPECT_FALSE(onMemory->Save());
  EXPECT_NE(onMemory->lastSaveError().find("the previous save stands"), std::string::npos)
      << onMemory->lastSaveError();
}

TEST(SaveFailureTest, TheWriterReplacesALinkAtTheTemporaryPathInsteadOfFollowingIt) {
  TempDirectory dir;
  WriteGoodSave(dir);
  const std::string victim = dir / "elsewhere.bin";
  fs::create_symlink(victim, dir / "game.bin.tmp");  // dangling: the open would create `victim`
  auto m = MakeSave(dir.str());
  m->StartUp();
  m->Game().Coin = 9;
  ASSERT_TRUE(m->Save());
  EXPECT_FALSE(fs::exists(victim));
  EXPECT_FALSE(fs::is_symlink(dir / "game.bin"));
  auto again = MakeSave(dir.str());
  again->StartUp();
  EXPECT_EQ(again->Game().Coin, 9);
}

TEST(SaveFailureTest, AnIntactSaveThatThisKeyCannotReadIsNeverWrittenOver) {
  TempDirectory dir;
  WriteGoodSave(dir);
  const auto game = ReadFile(dir / "game.bin");
  const auto system = ReadFile(dir / "system.bin");
  NoticeCapture notice;
  auto m = MakeSave(dir.str());
  m->SetCipherTexts("0000000000000000", kIV);  // 16 characters, but not the key it was written with
  m->StartUp();
  EXPECT_EQ(m->lastLoadOutcome(), Outcome::KeptDefaults);
  EXPECT_FALSE(m->Save());
  EXPECT_NE(m->lastSaveError().find("cannot be read with this key"), std::string::npos);
  EXPECT_EQ(ReadFile(dir / "game.bin"), game);
  EXPECT_EQ(ReadFile(dir / "system.bin"), system);
  EXPECT_TRUE(BackupFolders(dir).empty());
  EXPECT_EQ(notice.lines.size(), 1u);
}

class SaveFailureWorldTest : public WorldFixture {};

// The manager lives for the whole program: a scene load neither rebuilds it nor reloads the files
// over progress it could not write.
TEST_F(SaveFailureWorldTest, TheManagerAndItsUnsavedProgressOutliveSceneLoads) {
  TempDirectory dir;
  WriteGoodSave(dir);
  Engine::Application::SetDataDir(dir.str());
  auto* m = Engine::GameObject::Create("SaveSystem")->AddComponent<SaveManager>();  // content's key
  ASSERT_EQ(m->Game().Coin, 500);
  fs::remove(dir / "game.bin");
  fs::create_directory(dir / "game.bin");
  m->Game().Coin = 900;
  EXPECT_FALSE(m->Save());
  // What a single-mode load does: the old scene goes with everything in it.
  Engine::Scene& old = *world().activeScene();
  world().SetActiveScene(world().CreateScene("Next"));
  world().UnloadSceneImmediate(old);
  Step(1);
  auto* after = Engine::FindObjectOfType<SaveManager>();
  EXPECT_EQ(after, m);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->Game().Coin, 900);
  Engine::Application::SetDataDir("");
}
