#pragma once
// The replay file: what a stage run started from and every frame's delta time and input, so the
// run can be played again exactly. Layout (little-endian):
//   "FLREPLAY", u16 format version, the header (program version, content digest, generator seed
//   and draws, mode / stage / level / run number, the world's time and latched input at the
//   stage's load, screen size, the encrypted save as the save manager stores it), the outcome
//   (finished, clear, gold, hearts, diamonds, progress line), the frame count and the frame
//   stream, then the SHA-256 of everything before it.
// Frame stream, per frame: one byte (bits 0-4 the event count, 31: a varint count follows; bit 5
// the delta of the frame before; bit 6 the delta as whole microseconds in a varint, else a
// double), the delta, then per event one byte (bits 0-3 kind; bits 4, 5, 6: a key varint, a
// position of two floats, a value float follow). A fixed-step frame without input is one byte.
// Decode checks everything, the frame stream included, so playback never meets a bad frame.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Time.h"

namespace Frostline::Core {

struct ReplayHeader {
  std::string programVersion;
  std::string contentDigest;  // 64 lowercase hex digits
  uint32_t seed = 0;          // the shared generator at the stage's load: its seed and draws since
  uint64_t draws = 0;
  int32_t mode = 0;  // GameMode
  int32_t stage = 0;
  int32_t level = 0;
  int32_t runNumber = 1;  // the run's number in the session that recorded it
  Engine::TimeState time;
  int32_t screenWidth = 640;
  int32_t screenHeight = 1136;
  int32_t language = 10;  // SystemLanguage: the texts, and so the layout the taps met
  Engine::InputState::Latched input;
  std::vector<uint8_t> save;  // "game.bin" as written by the save manager
};

struct ReplayOutcome {
  bool finished = false;  // the run ended (else the program stopped during it)
  bool clear = false;
  bool gold = false;
  int32_t hearts = 0;
  int32_t diamonds = 0;
  std::string line;  // the run's progress line ("" when unfinished)
};

struct Replay {
  ReplayHeader header;
  ReplayOutcome outcome;
  int64_t frameCount = 0;
  std::vector<uint8_t> frames;  // the frame stream
};

// Appends frames to a stream. Appending allocates only when the buffer's capacity runs out, so a
// recorder that reserves ahead costs nothing in a steady frame.
class ReplayFrameWriter {
 public:
  explicit ReplayFrameWriter(std::vector<uint8_t>& out) : out_(out) {}
  void Append(double delta, std::span<const Engine::InputEvent> events);
  void Reset();
  int64_t frames() const { return frames_; }

 private:
  std::vector<uint8_t>& out_;
  int64_t frames_ = 0;
  bool hasLast_ = false;
  double last_ = 0.0;
};

// Reads a frame stream back, checking each frame.
class ReplayFrameReader {
 public:
  explicit ReplayFrameReader(std::span<const uint8_t> stream) : in_(stream) {}
  // False at the end of the stream or at a bad frame (error() then says why).
  bool Next(double& delta, std::vector<Engine::InputEvent>& events);
  bool atEnd() const { return at_ == in_.size(); }
  const std::string& error() const { return error_; }

 private:
  bool Fail(std::string why);

  std::span<const uint8_t> in_;
  size_t at_ = 0;
  bool hasLast_ = false;
  double last_ = 0.0;
  std::string error_;
};

class ReplayFile {
 public:
  static constexpr uint16_t FormatVersion = 1;
  static constexpr size_t MaxFileSize = 64u << 20;
  static constexpr size_t MaxEventsPerFrame = 4096;
  static constexpr int64_t MaxFrames = 1'000'000'000;
  // Over this a frame's delta is not a frame (the engine caps a frame at 1/3 s anyway).
  static constexpr double MaxDelta = 3600.0;

  static std::vector<uint8_t> Encode(const Replay& replay);

  struct DecodeResult {
    bool ok = false;
    std::string error;  // a sentence for the player
    Replay replay;
  };
  static DecodeResult Decode(std::span<const uint8_t> file);
};

}  // namespace Frostline::Core
