/*
 * Records stage runs frame by frame and hands them to the replay library. A single load of the
 * stage scene leads to OnStageLoad, which takes the starting state into the header and resets the
 * writer; BeforeFrame then appends to it, and AfterFrame watches a private ProgressLog for a
 * completed run and calls Finish. The two frame calls must bracket the world's frame, as the input
 * is still pending before it and the result is known only after it.
 */
#include "app/ReplayRecorder.h"

#include <cstdio>

#include "app/ContentDigest.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/core/SaveManager.h"
#include "game/core/scene/Init.h"
#include "game/foundation/Instance.h"

namespace Frostline {

namespace {

std::string StageSceneName() {
  const Engine::BuildScene* scene =
      Engine::Scenes::Loader().FindBuildScene(App::Scene::Init::StageSceneIndex);
  return scene ? scene->name : std::string();
}

}  // namespace

ReplayRecorder::ReplayRecorder(Engine::World& world, const std::string& dataDirectory,
                               const std::string& contentDirectory)
    : world_(world),
      library_(dataDirectory),
      contentDirectory_(contentDirectory),
      stageScene_(StageSceneName()) {
  replay_.frames.reserve(ReservedBytes);
  // The lambda takes its own copy of the directory, so the worker thread does not touch this
  // object.
  digest_ = std::async(std::launch::async, [dir = contentDirectory_] { return ContentDigest(dir); }).share();
  Engine::Scenes::Loader().SetLoadObserver([this](const std::string& scene, Engine::LoadSceneMode mode) {
    if (mode == Engine::LoadSceneMode::Single && scene == stageScene_) OnStageLoad();
  });
}

ReplayRecorder::~ReplayRecorder() {
  // The open run is stored first; the observer is then removed because it captures this.
  Close();
  Engine::Scenes::Loader().SetLoadObserver({});
}

void ReplayRecorder::Close() {
  if (recording_) Finish(false);
}

void ReplayRecorder::OnStageLoad() {
  if (recording_) Finish(false);  // reloaded before the run ended
  // The save manager is made now if the run would make it: its first load must come before the
  // starting state is taken, in the recording and in playback alike.
  App::Manager::SaveManager* save = Instance::save();
  Core::ReplayHeader& h = replay_.header;
  h.programVersion = Engine::Application::version();
  // Waits here if the stage loads before the hashing is done. Later loads get the same result at
  // once, since a shared_future can be read repeatedly.
  h.contentDigest = digest_.get();
  h.seed = Engine::Random::seed();
  h.draws = Engine::Random::draws();
  h.time = world_.time();
  h.input = world_.input().latched();
  h.screenWidth = Engine::Screen::width();
  h.screenHeight = Engine::Screen::height();
  h.language = static_cast<int32_t>(Engine::Application::systemLanguage());
  h.save = save ? save->EncodeRecord() : std::vector<uint8_t>();
  const App::Manager::GameData* game = save ? &save->Game() : nullptr;
  h.mode = game ? static_cast<int32_t>(game->PlayingMode) : 0;
  // Bonus runs are numbered by their own counter: with BonusStageNo 3 and PlayingStageNo 12, Bonus
  // mode gives 3 and other modes give 12.
  h.stage =
      game ? (game->PlayingMode == App::GameMode::Bonus ? game->BonusStageNo : game->PlayingStageNo) : 0;
  h.level = game ? game->StageDisplayNo : 0;
  h.runNumber = static_cast<int32_t>(log_.runs().size()) + 1;
  replay_.outcome = {};
  writer_.Reset();
  // Playback needs both the save and the digest, so a run lacking either is not recorded and
  // BeforeFrame skips it.
  recording_ = !h.save.empty() && !h.contentDigest.empty();
}

void ReplayRecorder::BeforeFrame(double delta) {
  if (recording_) writer_.Append(delta, world_.input().pending());
}

void ReplayRecorder::AfterFrame() {
  log_.AfterFrame(world_);
  // While the log is still pending, runsSeen_ stays behind, so the next frame looks at the same
  // run again.
  if (log_.runs().size() > runsSeen_ && !log_.pending()) {
    // Moves on even when nothing is being recorded; otherwise an old run would be taken for the
    // end of the next recording.
    runsSeen_ = log_.runs().size();
    const ProgressLog::Run& run = log_.runs().back();
    if (recording_) {
      // The stage the flow really built (a saved number off the list falls back to the first).
      replay_.header.stage = run.stage;
      replay_.header.level = run.level;
      replay_.outcome.clear = run.clear;
      replay_.outcome.gold = run.gold;
      replay_.outcome.hearts = run.hearts;
      replay_.outcome.diamonds = run.diamonds;
      replay_.outcome.line = ProgressLog::Format(run);
      Finish(true);
    }
  }
}

void ReplayRecorder::Finish(bool finished) {
  recording_ = false;
  replay_.outcome.finished = finished;
  if (!finished) replay_.outcome.line.clear();
  replay_.frameCount = writer_.frames();
  std::string error;
  // An empty list means not even the last file was written; a failure of the best file alone still
  // counts as stored.
  if (library_.Store(replay_, &error).empty()) {
    // Once per session is enough: a full disk would say it after every run.
    if (error_.empty()) std::fprintf(stderr, "frostline: the replay was not kept: %s\n", error.c_str());
    error_ = error;
    return;
  }
  ++stored_;
}

}  // namespace Frostline
