#pragma once
// Records every stage run for ReplayLibrary. At each load of the stage scene (after the old scenes
// are gone, before the new one is built) it takes what the run starts from: the shared generator,
// the world's time and latched input, the screen size and the save as the save manager would
// write it. Before each frame it appends the frame's delta and the input events about to reach
// the game; the run's end (its progress line, once its save has been tried) stores the file. A
// run cut short (a reload, the program stopping) is stored as "last" only.
//
// The frame buffer is reserved ahead, so a steady frame records without allocating.

#include <future>
#include <ostream>
#include <string>

#include "app/ProgressLog.h"
#include "app/ReplayLibrary.h"
#include "game/core/ReplayFile.h"

namespace Engine {
class World;
}

namespace Frostline {

class ReplayRecorder {
 public:
  static constexpr size_t ReservedBytes = 256u << 10;

  ReplayRecorder(Engine::World& world, const std::string& dataDirectory, const std::string& contentDirectory);
  ~ReplayRecorder();
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  // Call right before world.Frame(delta), after every input of the frame has been fed.
  void BeforeFrame(double delta);
  // Call after every frame.
  void AfterFrame();
  // Stores a run under way as "last" (the program is stopping).
  void Close();

  bool recording() const { return recording_; }
  int stored() const { return stored_; }
  const std::string& lastError() const { return error_; }
  const ReplayLibrary& library() const { return library_; }

 private:
  void OnStageLoad();
  void Finish(bool finished);

  Engine::World& world_;
  ReplayLibrary library_;
  std::string contentDirectory_;
  // Hashing the content takes a while: it runs beside the title, read at the first stage load.
  std::shared_future<std::string> digest_;
  std::string stageScene_;
  std::ostream quiet_{nullptr};  // the recorder's own view of the runs prints nothing
  ProgressLog log_{quiet_};
  Core::Replay replay_;
  Core::ReplayFrameWriter writer_{replay_.frames};
  bool recording_ = false;
  size_t runsSeen_ = 0;
  int stored_ = 0;
  std::string error_;
};

}  // namespace Frostline
