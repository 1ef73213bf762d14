// A save killed after any of its file steps, and a recovery killed after any of its own, still
// leaves a pair that the next start loads: the previous progress or the new one, never a reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "SaveTestSupport.h"
#include "engine/core/Log.h"
#include "game/core/SaveDataJson.h"
#include "support/TempDirectory.h"

using namespace Frostline;
using namespace Frostline::App;
using namespace FrostlineTest;
using Outcome = Core::SaveSystem::LoadOutcome;

namespace {

// Passes file steps through until the chosen one, which fails (a write leaves half its bytes, as a
// torn write would); from then on every step fails, as in a process that has died.
class KillingFileOperations final : public Core::IFileOperations {
 public:
  KillingFileOperations(Core::IFileOperations& inner, int killAt) : inner_(inner), killAt_(killAt) {}
  bool dead() const { return dead_; }

  bool Exists(const std::string& p) override { return !dead_ && inner_.Exists(p); }
  std::optional<std::vector<uint8_t>> ReadAll(const std::string& p, size_t max) override {
    if (dead_) return std::nullopt;
    return inner_.ReadAll(p, max);
  }
  bool WriteAll(const std::string& p, std::span<const uint8_t> bytes) override {
    if (!Step()) {
      if (torn_) inner_.WriteAll(p, bytes.first(bytes.size() / 2));
      torn_ = false;
      return false;
    }
    return inner_.WriteAll(p, bytes);
  }
  bool Sync(const std::string& p) override { return Step() && inner_.Sync(p); }
  bool Rename(const std::string& a, const std::string& b) override { return Step() && inner_.Rename(a, b); }
  bool Remove(const std::string& p) override { return Step() && inner_.Remove(p); }
  bool SyncDirectory(const std::string& d) override { return Step() && inner_.SyncDirectory(d); }
  bool CreateDirectories(const std::string& d) override { return Step() && inner_.CreateDirectories(d); }

 private:
  bool Step() {
    if (dead_) return false;
    if (step_++ == killAt_) {
      dead_ = true;
      torn_ = true;
      return false;
    }
    return true;
  }
  Core::IFileOperations& inner_;
  int killAt_;
  int step_ = 0;
  bool dead_ = false;
  bool torn_ = false;
};

class ResetWatch {
 public:
  ResetWatch() {
    Engine::Log::SetSink([this](Engine::LogLevel, std::string_view l) {
      if (l.find("ファイル破損") != std::string_view::npos) reset = true;
    });
  }
  ~ResetWatch() { Engine::Log::SetSink(nullptr); }
  bool reset = false;
};

// The next start on the real disk: loads, never resets, leaves no temporary files.
int32_t CoinsAtNextStart(const TempDirectory& dir) {
  ResetWatch watch;
  auto m = MakeSave(dir.str());
  m->StartUp();
  EXPECT_EQ(m->lastLoadOutcome(), Outcome::Loaded) << m->lastLoadError();
  EXPECT_FALSE(watch.reset);
  for (const auto& e : std::filesystem::directory_iterator(dir.str())) {
    EXPECT_NE(e.path().extension(), ".tmp") << e.path();
  }
  return m->Game().Coin;
}

void OldSave(const TempDirectory& dir) {
  auto m = MakeSave(dir.str());
  m->StartUp();
  m->Game().Coin = 100;
  ASSERT_TRUE(m->Save());
}

// Starts with the killing file layer, changes the coins and saves; true if the kill happened.
bool KilledSave(const TempDirectory& dir, int killAt) {
  KillingFileOperations killing(Core::DiskFileOperations::Shared(), killAt);
  auto m = MakeSave(dir.str(), &killing);
  m->StartUp();
  EXPECT_EQ(m->Game().Coin, 100);
  m->Game().Coin = 200;
  const bool saved = m->Save();
  EXPECT_EQ(saved, !killing.dead());
  return killing.dead();
}

}  // namespace

TEST(SaveCrashSafetyTest, KillAfterEachStepOfSaveLoadsTheOldOrTheNewProgress) {
  bool sawOld = false, sawNew = false;
  int killAt = 0;
  for (;; ++killAt) {
    SCOPED_TRACE("killed at step " + std::to_string(killAt));
    TempDirectory dir;
    OldSave(dir);
    const bool died = KilledSave(dir, killAt);
    const int32_t coin = CoinsAtNextStart(dir);
    EXPECT_TRUE(coin == 100 || coin == 200) << coin;
    sawOld |= coin == 100;
    sawNew |= coin == 200;
    if (!died) {
      EXPECT_EQ(coin, 200);
      break;
    }
    ASSERT_LT(killAt, 50) << "the save never finished";
  }
  EXPECT_GE(killAt, 6);  // directory, two writes with flushes, two renames, directory flush
  EXPECT_TRUE(sawOld);
  EXPECT_TRUE(sawNew);  // a save killed after its pair was complete is finished at the next start
}

TEST(SaveCrashSafetyTest, RecoveryKilledAfterEachOfItsStepsStillRecovers) {
  for (int saveKill = 0;; ++saveKill) {
    bool saveDied = false;
    for (int recoveryKill = 0;; ++recoveryKill) {
      SCOPED_TRACE("save killed at " + std::to_string(saveKill) + ", recovery at " +
                   std::to_string(recoveryKill));
      TempDirectory dir;
      OldSave(dir);
      saveDied = KilledSave(dir, saveKill);
      KillingFileOperations killing(Core::DiskFileOperations::Shared(), recoveryKill);
      {
        auto m = MakeSave(dir.str(), &killing);
        m->StartUp();
      }
      const int32_t coin = CoinsAtNextStart(dir);
      EXPECT_TRUE(coin == 100 || coin == 200) << coin;
      if (!killing.dead()) break;
    }
    if (!saveDied) break;
  }
}

TEST(SaveCrashSafetyTest, FirstSaveKilledAtAnyStepNeverReadsAsDamaged) {
  for (int killAt = 0;; ++killAt) {
    SCOPED_TRACE("killed at step " + std::to_string(killAt));
    TempDirectory dir;
    KillingFileOperations killing(Core::DiskFileOperations::Shared(), killAt);
    MakeSave(dir.str(), &killing)->StartUp();
    EXPECT_EQ(CoinsAtNextStart(dir), 0);
    if (!killing.dead()) break;
  }
}

TEST(SaveCrashSafetyTest, PeekReadsThePairTheNextStartLoadsAndTouchesNothing) {
  for (int killAt = 0;; ++killAt) {
    SCOPED_TRACE("killed at step " + std::to_string(killAt));
    TempDirectory dir;
    OldSave(dir);
    const bool died = KilledSave(dir, killAt);
    std::vector<std::string> before;
    for (const auto& e : std::filesystem::directory_iterator(dir.str())) before.push_back(e.path().string());
    std::sort(before.begin(), before.end());

    const auto peek = MakeSave(dir.str())->PeekFiles();
    std::vector<std::string> after;
    for (const auto& e : std::filesystem::directory_iterator(dir.str())) after.push_back(e.path().string());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);

    ASSERT_TRUE(peek.ok) << peek.error;
    App::Manager::SaveData peeked;
    ASSERT_TRUE(App::Manager::SaveDataJson::Read(peek.json, peeked).parsed);
    EXPECT_EQ(peeked.Game.Coin, CoinsAtNextStart(dir));
    if (!died) break;
  }
}
