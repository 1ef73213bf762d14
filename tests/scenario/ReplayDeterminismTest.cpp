// Stage runs played by the random bot are recorded, then every kept replay is played back in a
// fresh data directory: the same progress line, the same skater position in every frame, and for
// the last run the same final save. Once at the fixed headless step, and at two frame-delta
// sequences taken from windowed runs (uneven frames: zero, one or two physics steps a frame).
#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Program.h"
#include "app/ProgressLog.h"
#include "app/ReplayLibrary.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/core/GameController.h"
#include "game/core/SaveCipher.h"
#include "support/TempDirectory.h"
#include "support/TestPaths.h"

namespace FrostlineTest {
namespace {

namespace fs = std::filesystem;
using Frostline::Options;
using Frostline::Program;
using Frostline::ProgressLog;

// The file's digest (short to print when two differ).
std::string DigestOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return bytes.empty() ? "missing" : Frostline::Core::SaveCipher::Sha256Hex(bytes);
}

// Deltas in microseconds, one a line, as a windowed run timed its frames.
std::vector<double> Deltas(const std::string& name) {
  std::ifstream in(std::string(FROSTLINE_TEST_FIXTURES) + "/replay/" + name);
  std::vector<double> out;
  for (long long us = 0; in >> us;) out.push_back(static_cast<double>(us) / 1e6);
  return out;
}

struct Played {
  int rc = -1;
  std::string out;
  std::map<int64_t, uint64_t> skater;  // frame number -> digest of the skater's position
};

Played Play(Options opt) {
  Played p;
  std::ostringstream out;
  ProgressLog log(out);
  opt.headless = true;
  opt.contentDir = FROSTLINE_SOURCE_CONTENT;
  opt.afterFrame = [&p](Engine::World&) {
    const Engine::GameObject* skater = Engine::GameObject::FindWithTag("Player");
    if (!skater) return;
    const Engine::Vector3 v = skater->transform()->position();
    uint64_t h = 1469598103934665603ull;
    for (float f : {v.x, v.y, v.z}) h = (h ^ std::bit_cast<uint32_t>(f)) * 1099511628211ull;
    p.skater[Engine::Time::frameCount()] = h;
  };
  const std::string previous = Engine::Application::persistentDataPath();
  p.rc = Program::RunGame(opt, "frostline", &log);
  Engine::Application::SetDataDir(previous);
  Frostline::App::Manager::GameController::GameMode = Frostline::App::GameMode::Undefined;
  p.out = out.str();
  return p;
}

void RecordAndReplay(int stages, uint32_t seed, const std::vector<double>& deltas, const char* bot = "random") {
  TempDirectory data;
  Options rec;
  rec.dataDir = data.str();
  rec.seed = seed;
  rec.autoplay = bot;
  rec.stages = stages;
  rec.frameDeltas = deltas;
  const Played original = Play(rec);
  ASSERT_EQ(original.rc, 0) << original.out;

  const fs::path folder = fs::path(data.str()) / Frostline::ReplayLibrary::Folder;
  std::vector<fs::path> replays;
  for (const auto& e : fs::directory_iterator(folder)) replays.push_back(e.path());
  ASSERT_GE(replays.size(), 2u) << "the last run and at least one best";
  for (const fs::path& file : replays) {
    SCOPED_TRACE(file.filename().string());
    TempDirectory work;
    Options opt;
    opt.replay = file.string();
    opt.replayWorkDirectory = work.str();
    const Played replay = Play(opt);
    EXPECT_EQ(replay.rc, 0) << replay.out;
    // The replayed run's line is one of the recording's lines, word for word.
    ASSERT_FALSE(replay.out.empty());
    // (A costume bought at the title comes first, on a line of its own.)
    const size_t at = replay.out.rfind("run ", replay.out.find(" outcome="));
    ASSERT_NE(at, std::string::npos) << replay.out;
    const std::string line = replay.out.substr(at, replay.out.find('\n', at) - at);
    EXPECT_NE(original.out.find(line + "\n"), std::string::npos) << line << "\nnot in\n" << original.out;
    // Every frame of the replayed run put the skater where she was.
    ASSERT_GT(replay.skater.size(), 300u);
    size_t differing = 0;
    int64_t first = -1;
    for (const auto& [frame, digest] : replay.skater) {
      const auto it = original.skater.find(frame);
      if (it == original.skater.end() || it->second != digest) {
        if (first < 0) first = frame;
        ++differing;
      }
    }
    EXPECT_EQ(differing, 0u) << "first at frame " << first;
    if (file.filename() == Frostline::ReplayLibrary::LastName) {
      // Both files: "system.bin"'s fillers come from the shared generator.
      for (const char* name : {"game.bin", "system.bin"}) {
        EXPECT_EQ(DigestOf(fs::path(work.str()) / name), DigestOf(fs::path(data.str()) / name))
            << "the final save's " << name;
      }
    }
  }
}

TEST(ReplayDeterminismTest, FixedStepRunsReplayFrameForFrame) { RecordAndReplay(3, 7, {}); }

TEST(ReplayDeterminismTest, WindowedFrameTimesReplayFrameForFrame) {
  const std::vector<double> deltas = Deltas("frame-deltas-window.txt");
  ASSERT_GT(deltas.size(), 100u);
  RecordAndReplay(2, 11, deltas);
}

TEST(ReplayDeterminismTest, WindowedFrameTimesWithoutVsyncReplayFrameForFrame) {
  const std::vector<double> deltas = Deltas("frame-deltas-no-vsync.txt");
  ASSERT_GT(deltas.size(), 100u);
  RecordAndReplay(2, 23, deltas);
}

// Every stage and the bonus stages between them (fifteen runs): too long for the suite under the
// sanitizers; run it with --gtest_also_run_disabled_tests --gtest_filter='*TwelveStages*'.
TEST(ReplayDeterminismTest, DISABLED_TwelveStagesReplayFrameForFrame) { RecordAndReplay(15, 7, {}, "perfect"); }

}  // namespace
}  // namespace FrostlineTest
