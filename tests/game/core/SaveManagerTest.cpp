// The save manager on real files: the start sequence, load outcomes, bad files and the costume
// choice after loading.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>

#include "SaveTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/DateTimeTicks.h"
#include "game/core/SaveDataJson.h"
#include "support/TempDirectory.h"
#include "support/WorldFixture.h"

using namespace Frostline;
using namespace Frostline::App;
using namespace Frostline::App::Manager;
using namespace FrostlineTest;
using Outcome = Core::SaveSystem::LoadOutcome;

namespace {

// Captures the log's lines for one test.
class LogCapture {
 public:
  // The sink holds `this`, so the capture has to stay in place while it is installed. The tests
  // create it after their setup, so it sees only what the start under test logs.
  LogCapture() {
    Engine::Log::SetSink([this](Engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
  }
  // Takes out the lambda before `lines` goes away; a later log call would otherwise write through
  // a dangling pointer.
  ~LogCapture() { Engine::Log::SetSink(nullptr); }
  bool Has(const std::string& text) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }
  std::vector<std::string> lines;
};

// A pair on disk holding `coin` coins (and a stage record), written by a save manager.
void WriteSaveWithCoins(const TempDirectory& dir, int32_t coin) {
  auto m = MakeSave(dir.str());
  m->StartUp();
  m->Game().Coin = coin;
  m->GetStageData(GameMode::Default, 1).IsClear = true;
  // ASSERT_TRUE returns only from this helper, so after a failed save the calling test still goes
  // on.
  ASSERT_TRUE(m->Save());
}

// 8-4-4-4-12 lowercase hex digits.
bool IsGuidText(const std::string& g) {
  if (g.size() != 36) return false;
  for (size_t i = 0; i < g.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    // At the four dash positions only '-' passes. Elsewhere isxdigit also accepts A to F, hence
    // the extra isupper test; the casts are needed because these functions are undefined for
    // negative char values.
    if (dash ? g[i] != '-'
             : !std::isxdigit(static_cast<unsigned char>(g[i])) ||
                   std::isupper(static_cast<unsigned char>(g[i]))) {
      return false;
    }
  }
  return true;
}

// The digest covers the encrypted bytes of game.bin, not the JSON inside. A missing system file
// reads as empty, does not decode and gives false.
bool PairMatches(const TempDirectory& dir) {
  auto sys = Core::SystemData::Decode(ReadFile(dir / "system.bin"));
  return sys && sys->HashCode == Core::SaveCipher::Sha256Hex(ReadFile(dir / "game.bin"));
}

}  // namespace

TEST(SaveManagerTest, FirstStartWritesBothFilesThenStampsTheRecordInMemory) {
  TempDirectory dir;
  auto m = MakeSave(dir.str());
  m->StartUp();
  EXPECT_EQ(m->lastLoadOutcome(), Outcome::Loaded);

  const auto game = ReadFile(dir / "game.bin");
  const auto system = ReadFile(dir / "system.bin");
  ASSERT_EQ(system.size(), 89u);
  EXPECT_EQ(game.size() % 16, 0u);
  EXPECT_TRUE(PairMatches(dir));
  EXPECT_EQ(Core::SystemData::Decode(system)->Version, 1);
  EXPECT_TRUE(m->systemData().IsLoaded);
  // The files hold the defaults as first written, before the in-memory stamps.
  EXPECT_EQ(JsonIn(game).rfind(
                R"({"Config":{"IsSe":true,"IsBgm":true,"IsReview":false,"ReviewCount":0,"IsFirstBoot":false,)"
                R"("IsTutorial":false},"Game":{"Coin":0,"Ad":{"PopupCount":0,)",
                0),
            0u);
  EXPECT_NE(JsonIn(game).find(R"("Guid":"","Stages":[],"PlayingMode":0,"Round":1,"PlayingStageNo":0,)"
                              R"("StageDisplayNo":1,)"),
            std::string::npos);

  EXPECT_TRUE(IsGuidText(m->Game().Guid)) << m->Game().Guid;
  EXPECT_NE(m->Game().Guid, SaveManager::NewGuid());
  ASSERT_TRUE(m->Game().Analytics.FirstRunTicks);
  // The subtraction is done in ticks before the cast, since a double cannot hold every tick count
  // near 6.4e17 exactly. The stamp may lie up to five seconds back.
  EXPECT_NEAR(static_cast<double>(*m->Game().Analytics.FirstRunTicks - Utility::DateTimeTicks::Now()), 0.0,
              5.0 * Utility::DateTimeTicks::TicksPerSecond);

  // The stamps reach the files with the next save, and a later start keeps them.
  const std::string guid = m->Game().Guid;
  ASSERT_TRUE(m->Save());
  auto again = MakeSave(dir.str());
  again->StartUp();
  EXPECT_EQ(again->Game().Guid, guid);
  EXPECT_EQ(again->Game().Analytics.FirstRunTicks, m->Game().Analytics.FirstRunTicks);
}

TEST(SaveManagerTest, TicksCountFromYearOneInLocalTime) {
  using namespace std::chrono;
  // The Unix epoch in 100 ns ticks since year 1. The second argument is a UTC offset in seconds
  // that is added: below, 1704067200 s * 10^7 plus this constant is 638396640000000000, and nine
  // hours add 324000000000 more.
  EXPECT_EQ(Utility::DateTimeTicks::FromTimePoint(system_clock::time_point{}, 0), 621355968000000000LL);
  // 2024-01-01 00:00 UTC seen from UTC+9.
  EXPECT_EQ(Utility::DateTimeTicks::FromTimePoint(system_clock::time_point{seconds{1704067200}}, 9 * 3600),
            638396640000000000LL + 9 * 3600 * 10000000LL);
}

TEST(SaveManagerTest, OneChangedByteResetsToDefaultsAndRewritesBothFiles) {
  TempDirectory dir;
  WriteSaveWithCoins(dir, 500);
  auto game = ReadFile(dir / "game.bin");
  // Flipping one bit keeps the file's size and block alignment, so it is the digest in system.bin
  // that no longer matches.
  game[game.size() / 2] ^= 0x01;
  WriteFile(dir / "game.bin", game);

  LogCapture log;
  auto m = MakeSave(dir.str());
  m->StartUp();
  EXPECT_EQ(m->lastLoadOutcome(), Outcome::Reset);
  EXPECT_TRUE(log.Has("ファイル破損"));
  EXPECT_EQ(m->Game().Coin, 0);
  EXPECT_TRUE(m->Game().Stages.empty());
  EXPECT_TRUE(PairMatches(dir));
  EXPECT_NE(ReadFile(dir / "game.bin"), game);
  EXPECT_NE(JsonIn(ReadFile(dir / "game.bin")).find(R"("Coin":0,)"), std::string::npos);
}

TEST(SaveManagerTest, SystemFileFromTheInternalDirectoryIsUsedWhenThePersistentOneIsMissing) {
  TempDirectory dir;
  WriteSaveWithCoins(dir, 321);
  const auto system = ReadFile(dir / "system.bin");
  WriteFile(dir / "internal/system.bin", system);
  std::filesystem::remove(dir / "system.bin");

  auto m = MakeSave(dir.str());
  m->StartUp();
  EXPECT_EQ(m->lastLoadOutcome(), Outcome::Loaded);
  EXPECT_EQ(m->Game().Coin, 321);
  EXPECT_EQ(ReadFile(dir / "system.bin"), system);
  EXPECT_EQ(ReadFile(dir / "internal/system.bin"), system);
}

TEST(SaveManagerTest, GetStageDataAppendsOnceWithTheCurrentRound) {
  auto m = MakeSave("/nonexistent");
  m->Game().Round = 3;
  m->GetStageData(GameMode::Default, 1).IsClear = true;
  StageData& s = m->GetStageData(GameMode::Bonus, 7);
  EXPECT_EQ(s.Round, 3);
  EXPECT_EQ(s.Mode, GameMode::Bonus);
  EXPECT_EQ(s.StageNo, 7);
  EXPECT_FALSE(s.IsClear);
  for (int i = 0; i < 100; ++i) m->GetStageData(GameMode::Default, 100 + i);  // appends keep `s` valid
  m->Game().Round = 4;
  // The round is not part of the lookup: the record made in round 3 is found again in round 4 and
  // keeps its 3.
  EXPECT_EQ(&m->GetStageData(GameMode::Bonus, 7), &s);
  EXPECT_EQ(s.Round, 3);
  EXPECT_EQ(m->Game().Stages.size(), 102u);
  // Stage 7 exists only under Bonus so far, so this call appends a new record, which takes round
  // 4.
  EXPECT_EQ(m->GetStageData(GameMode::Default, 7).Round, 4);
}

TEST(SaveManagerTest, LargeCoinCountsSurviveSaveAndLoad) {
  // The int32 maximum, a value that a 32-bit float would round to 1000000000, and a negative one;
  // each must come back exactly.
  for (int32_t coin : {2147483647, 1000000007, -5}) {
    TempDirectory dir;
    WriteSaveWithCoins(dir, coin);
    auto m = MakeSave(dir.str());
    m->StartUp();
    EXPECT_EQ(m->Game().Coin, coin);
    EXPECT_TRUE(m->Game().Stages.at(0).IsClear);
  }
}

TEST(SaveManagerTest, BadFilesEndInTheirDocumentedOutcome) {
  auto saveWith = [](const std::string& json) { return Encrypt(NrbfOf(json)); };
  const std::string good = R"({"Game":{"Coin":9,"Round":4}})";
  std::vector<uint8_t> badLength = NrbfOf(good);
  // Index 22 holds the one-byte length prefix. The five bytes put there encode 4294967295, far
  // more than the data that follows.
  badLength.erase(badLength.begin() + 22);
  badLength.insert(badLength.begin() + 22, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F});
  std::vector<uint8_t> badUtf8 = NrbfOf(R"({"Game":{"Guid":"ab"}})");
  // Counted from the end: 0x0B, two braces, a quote, b, then a. Replacing the a leaves the
  // stream's length right and only its text invalid.
  badUtf8[badUtf8.size() - 6] = 0xFE;

  enum class Files { Untouched, Rewritten };
  struct Case {
    const char* name;
    std::function<void(const TempDirectory&)> setup;
    Outcome outcome;
    int32_t coin;  // in memory after the start
    int32_t round;
    Files files;
    // An empty string is found at position 0 of whatever message, so cases that leave this out put
    // no demand on the reason.
    const char* error = "";  // part of the reason the load names
  };
  // Builds a setup whose digest matches the given bytes, so the load passes the digest check and
  // fails, if at all, at a later step. The inner lambda copies `game` since it runs after this
  // call has returned.
  auto pair = [](std::vector<uint8_t> game) {
    return [game](const TempDirectory& d) {
      WriteFile(d / "game.bin", game);
      WriteFile(d / "system.bin", SystemFileFor(game));
    };
  };
  auto valid = saveWith(good);
  // The table separates two kinds of failure. A digest that does not match or cannot be read gives
  // Reset and rewritten files; a game file that is absent, or matches its digest but cannot be
  // decoded, gives KeptDefaults and leaves both files alone. Single members fall back alone: with
  // Coin as text, Coin is 0 but Round is still 4.
  const Case cases[] = {
      {"valid", pair(valid), Outcome::Loaded, 9, 4, Files::Untouched},
      {"text without Ad", pair(saveWith(R"({"Game":{"Coin":9,"Round":4,"Guid":"g"}})")), Outcome::Loaded, 9,
       4, Files::Untouched},
      {"wrong member types", pair(saveWith(R"({"Game":{"Coin":"9","Round":4,"Ad":7}})")), Outcome::Loaded, 0,
       4, Files::Untouched},
      {"huge numbers", pair(saveWith(R"({"Game":{"Coin":1e30,"Round":4,"Ad":{"RandomGetTick":1e300}}})")),
       Outcome::Loaded, 0, 4, Files::Untouched},
      {"number beyond double", pair(saveWith(R"({"Game":{"Coin":1e400}})")), Outcome::KeptDefaults, 0, 1,
       Files::Untouched},
      {"empty game file", pair({}), Outcome::KeptDefaults, 0, 1, Files::Untouched, "empty"},
      {"truncated", pair(std::vector<uint8_t>(valid.begin(), valid.begin() + 32)), Outcome::KeptDefaults, 0,
       1, Files::Untouched, "runs past the data"},
      {"not a multiple of 16", pair([&] {
         auto b = valid;
         // The valid file is 256 bytes, so this makes 261 = 16 * 16 + 5. The digest is taken over
         // the longer file, so the block size is what stops the load.
         b.resize(b.size() + 5, 1);
         return b;
       }()),
       Outcome::KeptDefaults, 0, 1, Files::Untouched, "multiple of 16"},
      {"wrong key", pair(Encrypt(NrbfOf(good), "0000000000000000")), Outcome::KeptDefaults, 0, 1,
       Files::Untouched, "no serialization header"},
      {"corrupt length prefix", pair(Encrypt(badLength)), Outcome::KeptDefaults, 0, 1, Files::Untouched,
       "runs past the data"},
      {"invalid UTF-8", pair(Encrypt(badUtf8)), Outcome::KeptDefaults, 0, 1, Files::Untouched, "UTF-8"},
      {"invalid JSON", pair(saveWith(R"({"Game":{"Coin":9,)")), Outcome::KeptDefaults, 0, 1,
       Files::Untouched},
      {"deeply nested JSON", pair(saveWith(std::string(200000, '[') + std::string(200000, ']'))),
       Outcome::KeptDefaults, 0, 1, Files::Untouched},
      {"JSON that is not an object", pair(saveWith("[1]")), Outcome::KeptDefaults, 0, 1, Files::Untouched},
      {"game file missing",
       [&](const TempDirectory& d) { WriteFile(d / "system.bin", SystemFileFor(valid)); },
       Outcome::KeptDefaults, 0, 1, Files::Untouched},
      {"digest of other bytes",
       [&](const TempDirectory& d) {
         WriteFile(d / "game.bin", valid);
         WriteFile(d / "system.bin", SystemFileFor(saveWith("{}")));
       },
       Outcome::Reset, 0, 1, Files::Rewritten, "retry"},
      {"system file cut short",
       [&](const TempDirectory& d) {
         WriteFile(d / "game.bin", valid);
         auto s = SystemFileFor(valid);
         // 40 of 89 bytes: the cut falls inside the digest, which starts at offset 17.
         s.resize(40);
         WriteFile(d / "system.bin", s);
       },
       Outcome::Reset, 0, 1, Files::Rewritten, "retry"},
      {"empty digest",
       [&](const TempDirectory& d) {
         WriteFile(d / "game.bin", valid);
         WriteFile(d / "system.bin", Core::SystemData::Encode(Core::SystemData{}, [] { return 0; }));
       },
       Outcome::Reset, 0, 1, Files::Rewritten, "retry"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDirectory dir;
    c.setup(dir);
    const auto gameBefore = ReadFile(dir / "game.bin");
    const auto systemBefore = ReadFile(dir / "system.bin");
    LogCapture log;
    auto m = MakeSave(dir.str());
    m->StartUp();
    EXPECT_EQ(m->lastLoadOutcome(), c.outcome) << m->lastLoadError();
    EXPECT_NE(m->lastLoadError().find(c.error), std::string::npos) << m->lastLoadError();
    EXPECT_EQ(m->Game().Coin, c.coin);
    EXPECT_EQ(m->Game().Round, c.round);
    EXPECT_EQ(log.Has("ファイル破損"), c.outcome == Outcome::Reset);
    EXPECT_FALSE(m->Game().Guid.empty());  // the clean-up runs in every case
    if (c.files == Files::Untouched) {
      // The start alone must not touch the files. This has to run before the Save below, which may
      // replace them.
      EXPECT_EQ(ReadFile(dir / "game.bin"), gameBefore);
      EXPECT_EQ(ReadFile(dir / "system.bin"), systemBefore);
    } else {
      EXPECT_TRUE(PairMatches(dir));
      SaveData reread;
      EXPECT_TRUE(SaveDataJson::Read(JsonIn(ReadFile(dir / "game.bin")), reread).parsed);
    }
    // Whatever was not loaded is kept in a backup before a save replaces it; a file intact but
    // written with another key is not replaced at all.
    const bool wrongKey = std::string(c.name) == "wrong key";
    // A Reset start has already written a fresh pair. Elsewhere Save succeeds, even after a failed
    // load, except with the wrong key.
    if (c.outcome != Outcome::Reset) {
      EXPECT_EQ(m->Save(), !wrongKey);
    }
    // A backup is expected where a game file existed and was not loaded, the wrong key aside. For
    // Reset it is made during the start, for KeptDefaults by the Save above at the latest.
    const bool kept = c.outcome != Outcome::Loaded && std::string(c.name) != "game file missing" && !wrongKey;
    EXPECT_EQ(!m->backupFolder().empty(), kept) << m->backupFolder();
    if (kept) {
      EXPECT_EQ(ReadFile(dir / (m->backupFolder() + "/game.bin")), gameBefore);
    }
    if (wrongKey) {
      EXPECT_EQ(ReadFile(dir / "game.bin"), gameBefore);
    }
  }
}

TEST(SaveManagerTest, WithoutValidCipherTextsNothingIsReadOrWritten) {
  TempDirectory dir;
  WriteSaveWithCoins(dir, 44);
  const auto game = ReadFile(dir / "game.bin");
  auto m = MakeSave(dir.str());
  // Replaces the valid texts MakeSave has set, and must come before StartUp, which loads with
  // them. This key has 9 characters where AES-128 needs 16.
  m->SetCipherTexts("too short", "9BD07E2A5F1C3E8A");
  m->StartUp();
  EXPECT_EQ(m->lastLoadOutcome(), Outcome::KeptDefaults);
  EXPECT_FALSE(m->Save());
  EXPECT_EQ(ReadFile(dir / "game.bin"), game);
}

TEST(SaveManagerTest, CompletedLoadChoosesTheNextCostumeOnlyWhenNoneIsChosen) {
  const Data::CostumeList costumes(
      {{1, Data::UnlockType::Money, 0}, {2, Data::UnlockType::Bonus, 5}, {3, Data::UnlockType::Bonus, 1}});
  TempDirectory dir;
  auto m = MakeSave(dir.str());
  m->SetDataSkin(&costumes);
  m->StartUp();
  // Costume 3 is the Bonus entry with 1; it wins over costume 2 with 5 and over the Money entry
  // listed first.
  EXPECT_EQ(m->Game().Skin.NextCostumeNo, 3);

  // 2 differs from the automatic pick, so finding it after the second start shows the choice was
  // left alone.
  m->Game().Skin.NextCostumeNo = 2;
  ASSERT_TRUE(m->Save());
  auto again = MakeSave(dir.str());
  again->SetDataSkin(&costumes);
  again->StartUp();
  EXPECT_EQ(again->Game().Skin.NextCostumeNo, 2);
}

class SaveManagerWorldTest : public WorldFixture {};

TEST_F(SaveManagerWorldTest, CreatingTheComponentLoadsWithTheContentSettings) {
  TempDirectory dir;
  WriteSaveWithCoins(dir, 77);
  // Set before the component is created, since AddComponent already runs the load. No cipher texts
  // are passed here: getting 77 coins back means the component's own settings match the key the
  // helper wrote with.
  Engine::Application::SetDataDir(dir.str());
  auto* m = Engine::GameObject::Create("SaveSystem")->AddComponent<SaveManager>();
  EXPECT_EQ(m->lastLoadOutcome(), Outcome::Loaded);
  EXPECT_EQ(m->Game().Coin, 77);
  // The directory setting is global to the application and would otherwise still name this
  // temporary directory in later tests.
  Engine::Application::SetDataDir("");
}
