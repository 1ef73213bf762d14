// Which replays are kept: the last run always, each stage's best run (a clear before a game over,
// then gold, then hearts), and never more than the limit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/ReplayLibrary.h"
#include "support/TempDirectory.h"

namespace FrostlineTest {
namespace {

namespace fs = std::filesystem;
using Frostline::ReplayLibrary;
using Frostline::Core::Replay;
using Frostline::Core::ReplayFile;

Replay MakeRun(int stage, bool clear, bool gold, int hearts, const std::string& line) {
  Replay r;
  r.header.programVersion = "0.1.0";
  r.header.contentDigest = std::string(64, 'c');
  r.header.stage = stage;
  r.header.save.assign(16, 1);
  r.outcome = {true, clear, gold, hearts, 0, line};
  return r;
}

std::string LineIn(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto d = ReplayFile::Decode(bytes);
  return d.ok ? d.replay.outcome.line : "unreadable: " + d.error;
}

TEST(ReplayLibrary, KeepsTheLastRunAndEachStagesBest) {
  TempDirectory data;
  ReplayLibrary lib(data.str());
  const fs::path best = fs::path(lib.directory()) / ReplayLibrary::BestName(0, 3);
  const fs::path last = fs::path(lib.directory()) / ReplayLibrary::LastName;
  struct Step {
    Replay run;
    const char* best;  // the best of stage 3 after it
  };
  Replay cut = MakeRun(3, false, false, 0, "");
  cut.outcome.finished = false;
  const Step steps[] = {
      {MakeRun(3, false, false, 30, "gameover 30"), "gameover 30"},
      {MakeRun(3, true, false, 10, "clear 10"), "clear 10"},  // a clear beats any game over
      {MakeRun(3, false, false, 90, "gameover 90"), "clear 10"},
      {MakeRun(3, true, false, 25, "clear 25"), "clear 25"},     // more hearts
      {MakeRun(3, true, true, 20, "gold 20"), "gold 20"},        // gold beats hearts
      {MakeRun(3, true, true, 20, "gold 20 again"), "gold 20"},  // a tie keeps the older
      {cut, "gold 20"},                                          // a run cut short is only "last"
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.run.outcome.line);
    std::string error;
    EXPECT_FALSE(lib.Store(s.run, &error).empty()) << error;
    EXPECT_EQ(LineIn(last), s.run.outcome.line);
    EXPECT_EQ(LineIn(best), s.best);
  }
  EXPECT_EQ(LineIn(fs::path(lib.directory()) / ReplayLibrary::BestName(1, 3)),
            "unreadable: this is not a frostline replay")
      << "a bonus stage has a best of its own";
}

TEST(ReplayLibrary, KeepsAtMostTheLimitOldestFirst) {
  TempDirectory data;
  ReplayLibrary lib(data.str());
  const size_t stages = ReplayLibrary::MaxFiles + 8;
  for (size_t i = 1; i <= stages; ++i) {
    lib.Store(MakeRun(static_cast<int>(i), true, true, 1, "stage " + std::to_string(i)));
    // Distinct times, as runs minutes apart have.
    const fs::path f = fs::path(lib.directory()) / ReplayLibrary::BestName(0, static_cast<int>(i));
    fs::last_write_time(f, fs::file_time_type::clock::now() - std::chrono::hours(stages - i));
  }
  size_t files = 0;
  for (const auto& e : fs::directory_iterator(lib.directory())) files += e.path().extension() == ".replay";
  EXPECT_EQ(files, ReplayLibrary::MaxFiles);
  EXPECT_TRUE(fs::exists(fs::path(lib.directory()) / ReplayLibrary::LastName));
  EXPECT_TRUE(fs::exists(fs::path(lib.directory()) / ReplayLibrary::BestName(0, static_cast<int>(stages))));
  EXPECT_FALSE(fs::exists(fs::path(lib.directory()) / ReplayLibrary::BestName(0, 1)))
      << "the oldest went first";
}

}  // namespace
}  // namespace FrostlineTest
