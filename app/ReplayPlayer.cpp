/*
 * Plays a recorded run back through the world's own input and time. Open refuses a replay unless
 * its size, encoding, program version and content digest all check out, and PrepareDataDirectory
 * writes its save to disk for the game to load. The constructor hooks scene loading; the first
 * single load of the stage scene restores the starting state, and from then on Feed supplies one
 * recorded frame per call.
 */
#include "app/ReplayPlayer.h"

#include <filesystem>
#include <fstream>

#include "app/ContentDigest.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/core/DiskFileOperations.h"
#include "game/core/SavePairStore.h"
#include "game/core/scene/Init.h"
#include "game/foundation/Instance.h"

namespace Frostline {

ReplayPlayer::Opened ReplayPlayer::Open(const std::string& path, const std::string& contentDirectory) {
  Opened o;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    o.error = "cannot read the replay " + path;
    return o;
  }
  // The size is checked before reading, so an oversized file is not pulled into memory.
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > Core::ReplayFile::MaxFileSize) {
    o.error = ec ? "cannot read the replay " + path : "the file is larger than any replay (64 MiB)";
    return o;
  }
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) {
    o.error = "cannot read the replay " + path;
    return o;
  }
  auto decoded = Core::ReplayFile::Decode(bytes);
  if (!decoded.ok) {
    o.error = decoded.error;
    return o;
  }
  const Core::ReplayHeader& h = decoded.replay.header;
  // Compared before the digest, because hashing the content tree is slow and a version mismatch
  // already settles the matter.
  if (h.programVersion != Engine::Application::version()) {
    o.error = "the replay was recorded by frostline " + h.programVersion + "; this is frostline " +
              Engine::Application::version() + ", which cannot play it the same way";
    return o;
  }
  const std::string digest = ContentDigest(contentDirectory);
  if (h.contentDigest != digest) {
    o.error = "the replay was recorded with other game content (content digest " +
              h.contentDigest.substr(0, 12) + "..., this content " +
              (digest.empty() ? std::string("cannot be read") : digest.substr(0, 12) + "...") + ")";
    return o;
  }
  o.replay = std::move(decoded.replay);
  return o;
}

bool ReplayPlayer::PrepareDataDirectory(const Core::Replay& replay, const std::string& directory,
                                        std::string& error) {
  if (!Engine::Application::EnsureDirectory(directory)) {
    error = "cannot make the directory " + directory;
    return false;
  }
  Core::SavePairStore store(Core::DiskFileOperations::Shared(), directory);
  Core::SystemData system;
  // The fillers are never read; they must not draw from the shared generator.
  return store.Commit(
      replay.header.save, system, [] { return 0; }, &error);
}

// Only a reference to the replay is kept, so the caller's replay must outlive the player.
ReplayPlayer::ReplayPlayer(Engine::World& world, const Core::Replay& replay)
    : world_(world), replay_(replay), reader_(replay.frames) {
  const Engine::BuildScene* scene =
      Engine::Scenes::Loader().FindBuildScene(App::Scene::Init::StageSceneIndex);
  stageScene_ = scene ? scene->name : std::string();
  events_.reserve(64);
  Engine::Scenes::Loader().SetLoadObserver([this](const std::string& name, Engine::LoadSceneMode mode) {
    // started_ lets this happen once: a later reload of the stage during playback must not put the
    // generator and the clock back again.
    if (!started_ && mode == Engine::LoadSceneMode::Single && name == stageScene_) OnStageLoad();
  });
}

// The observer captures this, so it has to be removed before the object goes away.
ReplayPlayer::~ReplayPlayer() { Engine::Scenes::Loader().SetLoadObserver({}); }

void ReplayPlayer::OnStageLoad() {
  // As in the recording: the save manager exists (and has loaded) before the state is put back.
  Instance::save();
  const Core::ReplayHeader& h = replay_.header;
  // Seed and draw count together give the generator's position, as the recorder took them at the
  // same point of the stage load.
  Engine::Random::Restore(h.seed, h.draws);
  world_.time() = h.time;
  world_.input().Restore(h.input);
  started_ = true;
}

// Before the stage load this returns false without touching the reader, so a caller needs
// started() to tell "not begun" from "played out". The events are pushed before the caller runs
// the frame with the returned delta.
bool ReplayPlayer::Feed(double& delta) {
  if (!started_ || !reader_.Next(delta, events_)) return false;
  for (const Engine::InputEvent& e : events_) world_.input().Push(e);
  ++played_;
  return true;
}

}  // namespace Frostline
