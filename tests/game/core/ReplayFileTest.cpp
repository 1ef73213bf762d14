// The replay file: every frame's delta and input come back bit for bit, a fixed-step frame without
// input costs one byte, and a file that is cut short, damaged or from another format is refused
// with a reason, never read.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/AllocationCounter.h"
#include "game/core/ReplayFile.h"
#include "game/core/SaveCipher.h"

namespace FrostlineTest {
namespace {

using Engine::InputEvent;
using Frostline::Core::Replay;
using Frostline::Core::ReplayFile;
using Frostline::Core::ReplayFrameReader;
using Frostline::Core::ReplayFrameWriter;
using Kind = Engine::InputEvent::Kind;

// One expected frame: the delta and the events that the reader must give back for it.
struct Frame {
  double delta;
  std::vector<InputEvent> events;
};

// Built once and used both to write the sample and to check what is read, so the two sides can't
// drift apart.
const std::vector<Frame>& Frames() {
  static const std::vector<Frame> frames = [] {
    std::vector<Frame> f;
    f.push_back({1.0 / 60.0, {}});
    f.push_back({1.0 / 60.0, {{Kind::Down, Engine::KeyCode::None, {256.5f, 477.25f}, 0}}});
    f.push_back({0.016667, {{Kind::Move, Engine::KeyCode::None, {256.5f, 401.0f}, 0}}});
    f.push_back({0.0, {{Kind::Move, Engine::KeyCode::None, {0.0f, 0.0f}, 0}, {Kind::Up, {}, {3, 4}, 0}}});
    // This delta is not a whole number of microseconds, so rounding it to that unit would lose
    // bits.
    f.push_back({0.3333333333,
                 {{Kind::KeyDown, Engine::KeyCode::UpArrow, {}, 0},
                  {Kind::KeyUp, Engine::KeyCode::UpArrow, {}, 0},
                  {Kind::Scroll, Engine::KeyCode::None, {}, -1.5f},
                  {Kind::Axis, Engine::KeyCode::None, {2.0f, 0.0f}, 0.5f},
                  {Kind::Pause, Engine::KeyCode::None, {}, 1.0f},
                  {Kind::Focus, Engine::KeyCode::None, {}, 0.0f}}});
    // Forty events are far more than the other frames carry. Each position differs, up to (39, 78)
    // for the last, so a lost or swapped event shows.
    Frame many{0.02, {}};
    for (int i = 0; i < 40; ++i) many.events.push_back({Kind::Move, {}, {float(i), float(2 * i)}, 0});
    f.push_back(many);
    return f;
  }();
  return frames;
}

Replay Sample() {
  Replay r;
  auto& h = r.header;
  h.programVersion = "0.1.0";
  h.contentDigest = std::string(64, 'a');
  // Above 2147483647, so reading the seed as a signed 32-bit value would change it.
  h.seed = 4000000000u;
  // Needs more than 32 bits; a narrower field would cut it off.
  h.draws = 123456789012ull;
  h.mode = 1;
  h.stage = 101;
  h.level = -2;
  h.runNumber = 7;
  h.time.time = 12.25;
  h.time.fixedAccumulator = 0.0133;
  h.time.frameCount = 1705;
  h.time.timeScale = 0.5f;
  h.screenWidth = 720;
  h.screenHeight = 1280;
  h.input.pointerHeld = true;
  h.input.pointerPosition = {10.5f, 20.0f};
  h.input.keys.set(static_cast<size_t>(Engine::KeyCode::DownArrow));
  h.input.axes[static_cast<size_t>(Engine::InputAxis::PadLeftY)] = -0.75f;
  // The save must not be empty, since Decode refuses a replay that has none.
  h.save.assign(48, 0x5A);
  r.outcome = {true, true, false, 41, 0, "run 7: mode=bonus ..."};
  // The writer appends straight into r.frames, and its frame count is only right once the loop
  // below has finished.
  ReplayFrameWriter w(r.frames);
  for (const Frame& f : Frames()) w.Append(f.delta, f.events);
  r.frameCount = w.frames();
  return r;
}

// Puts back a valid checksum, so a damage inside reaches the readers behind it.
std::vector<uint8_t> Resealed(const std::vector<uint8_t>& sealed) {
  // Without a full 32-byte checksum at the end there is nothing to replace, and end() - 32 would
  // point before the start.
  if (sealed.size() < 32) return sealed;
  std::vector<uint8_t> file(sealed.begin(), sealed.end() - 32);
  // The checksum is the SHA-256 of everything before it. It comes as 64 hex digits, and the loop
  // turns each pair into a byte: i = 0 takes digits 0 and 1, i = 31 takes 62 and 63.
  const std::string hex = Frostline::Core::SaveCipher::Sha256Hex(file);
  for (size_t i = 0; i < 32; ++i)
    file.push_back(static_cast<uint8_t>(std::stoul(hex.substr(2 * i, 2), nullptr, 16)));
  return file;
}

TEST(ReplayFile, FramesAndHeaderComeBackBitForBit) {
  const Replay in = Sample();
  const auto out = ReplayFile::Decode(ReplayFile::Encode(in));
  ASSERT_TRUE(out.ok) << out.error;
  const auto& h = out.replay.header;
  EXPECT_EQ(h.programVersion, "0.1.0");
  EXPECT_EQ(h.seed, 4000000000u);
  EXPECT_EQ(h.draws, 123456789012ull);
  EXPECT_EQ(h.mode, 1);
  EXPECT_EQ(h.level, -2);
  EXPECT_EQ(h.runNumber, 7);
  EXPECT_EQ(h.time.fixedAccumulator, 0.0133);
  EXPECT_EQ(h.time.frameCount, 1705);
  EXPECT_EQ(h.time.timeScale, 0.5f);
  EXPECT_EQ(h.screenWidth, 720);
  EXPECT_TRUE(h.input.pointerHeld);
  EXPECT_EQ(h.input.pointerPosition.x, 10.5f);
  EXPECT_EQ(h.input.keys, in.header.input.keys);
  EXPECT_EQ(h.input.axes, in.header.input.axes);
  EXPECT_EQ(h.save, in.header.save);
  EXPECT_EQ(out.replay.outcome.hearts, 41);
  EXPECT_EQ(out.replay.outcome.line, in.outcome.line);

  ReplayFrameReader reader(out.replay.frames);
  double delta = 0;
  // The same vector serves all frames, so Next has to replace its contents; leftovers from the
  // frame before would break the size check.
  std::vector<InputEvent> events;
  for (const Frame& f : Frames()) {
    ASSERT_TRUE(reader.Next(delta, events)) << reader.error();
    // Comparing the bits is stricter than comparing doubles, which treats 0.0 and -0.0 as equal.
    EXPECT_EQ(std::bit_cast<uint64_t>(delta), std::bit_cast<uint64_t>(f.delta));
    ASSERT_EQ(events.size(), f.events.size());
    for (size_t i = 0; i < events.size(); ++i) {
      EXPECT_EQ(events[i].kind, f.events[i].kind);
      EXPECT_EQ(events[i].key, f.events[i].key);
      EXPECT_EQ(events[i].position, f.events[i].position);
      EXPECT_EQ(events[i].value, f.events[i].value);
    }
  }
  // Next returns false both at the end and on bad data. Only atEnd together with an empty error
  // shows that the stream ended cleanly.
  EXPECT_FALSE(reader.Next(delta, events));
  EXPECT_TRUE(reader.atEnd());
  EXPECT_TRUE(reader.error().empty());
}

TEST(ReplayFile, AFrameCostsAFewBytes) {
  std::vector<uint8_t> stream;
  ReplayFrameWriter w(stream);
  w.Append(1.0 / 60.0, {});  // the first frame says its delta once
  const size_t first = stream.size();
  for (int i = 0; i < 100; ++i) w.Append(1.0 / 60.0, {});
  EXPECT_EQ(stream.size() - first, 100u) << "a fixed-step frame without input is one byte";
  stream.clear();
  // The writer must forget the last delta along with the cleared stream. Otherwise the next frame
  // could refer to a delta that this stream never states, which the reader refuses.
  w.Reset();
  w.Append(0.016734, {});  // a windowed frame in whole microseconds
  // 0.016734 s is 16734 microseconds. The whole frame takes 4 bytes, where a raw double alone
  // would take 8.
  EXPECT_EQ(stream.size(), 4u);
  const InputEvent move{Kind::Move, Engine::KeyCode::None, {300.0f, 500.0f}, 0};
  w.Append(0.016734, std::span(&move, 1));
  // The first frame's 4 bytes, 1 for a frame that repeats the delta, and 9 for the move: two
  // 4-byte floats and one byte more.
  EXPECT_EQ(stream.size(), 4u + 1u + 9u);
}

TEST(ReplayFile, RecordingWithinTheReservedBufferAllocatesNothing) {
  std::vector<uint8_t> stream;
  stream.reserve(64 << 10);
  ReplayFrameWriter w(stream);
  const InputEvent drag[2] = {{Kind::Down, {}, {320.0f, 500.0f}, 0}, {Kind::Move, {}, {320.0f, 480.5f}, 0}};
  w.Append(0.016734, drag);
  // Counting starts after the buffer is reserved and one frame is written, so the setup is not
  // included.
  const uint64_t before = Engine::AllocationCounter::Count();
  // Frames carry 0, 1 and 2 events in turn. The delta is 0.021002 when i % 3 is 0 and 0.016734
  // otherwise, so both changed and repeated deltas are written.
  for (int i = 0; i < 2000; ++i)
    w.Append(i % 3 ? 0.016734 : 0.021002, std::span(drag, static_cast<size_t>(i % 3)));
  EXPECT_EQ(Engine::AllocationCounter::Count(), before);
  // The bound is 2001 * 16 = 32016 bytes, under half of the 65536 reserved, so the stream stays
  // well inside its buffer.
  EXPECT_LT(stream.size(), 2001u * 16u);
}

TEST(ReplayFile, BadFilesAreRefusedWithAReason) {
  const std::vector<uint8_t> good = ReplayFile::Encode(Sample());
  using Bytes = std::vector<uint8_t>;
  // Encoding again gives the altered stream a correct checksum, so the refusal has to come from
  // the checks on the frames themselves.
  auto withFrames = [](Bytes frames, int64_t count) {
    Replay r = Sample();
    r.frames = std::move(frames);
    r.frameCount = count;
    return ReplayFile::Encode(r);
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const uint32_t nanBits = std::bit_cast<uint32_t>(nan);
  // The NaN's bytes go in lowest first as one coordinate, and the four zero bytes make the other
  // one 0.
  const Bytes nanPosition{0x01 | 0x40,
                          1,
                          0x21,
                          uint8_t(nanBits),
                          uint8_t(nanBits >> 8),
                          uint8_t(nanBits >> 16),
                          uint8_t(nanBits >> 24),
                          0,
                          0,
                          0,
                          0};
  // Each file is built only when its turn comes, inside the trace that names the case. `says`
  // needs to be just a part of the error text.
  struct Case {
    const char* name;
    std::function<Bytes()> file;
    const char* says;
  };
  // Cutting 40 bytes removes the 32-byte checksum and 8 bytes of content, so the last 32 bytes
  // left no longer match what precedes them.
  const Case cases[] = {
      {"empty", [] { return Bytes{}; }, "not a frostline replay"},
      {"another kind of file", [] { return Bytes(100, 'x'); }, "not a frostline replay"},
      {"cut short", [&] { return Bytes(good.begin(), good.end() - 40); }, "damaged or cut short"},
      {"one byte changed",
       [&] {
         Bytes b = good;
         // One flipped bit with the old checksum left in place: the mismatch alone must refuse the
         // file.
         b[b.size() / 2] ^= 0x10;
         return b;
       },
       "damaged or cut short"},
      {"a later format",
       [&] {
         Bytes b = good;
         // The checksum is deliberately not renewed. The expected message names the format, so the
         // format is checked before the checksum.
         b[8] = 2;
         return b;
       },
       "format 2; this program reads format 1"},
      {"trailing bytes under a good checksum",
       [&] {
         Bytes b = good;
         // The extra byte goes in ahead of the checksum, which is then renewed, so only a check
         // for leftover content can notice it.
         b.insert(b.end() - 32, 0);
         return Resealed(b);
       },
       "header does not read"},
      {"fewer frames than counted",
       [&] {
         // The stream is readable but holds two frames while the count claims three; the two must
         // agree.
         return withFrames({0x40, 0x00, 0x20}, 3);
       },
       "holds 2 frames, not 3"},
      {"first frame repeats a delta", [&] { return withFrames({0x20}, 1); }, "repeats a delta"},
      {"an unknown event kind",
       [&] {
         return withFrames({0x41, 1, 0x0F}, 1);
       },
       "unknown kind"},
      {"an unknown key",
       [&] {
         return withFrames({0x41, 1, 0x13, 0x7F}, 1);
       },
       "unknown key"},
      {"a position that is not a number", [&] { return withFrames(nanPosition, 1); }, "not a number"},
      {"too many events",
       [&] {
         return withFrames({0x5F, 0xFF, 0xFF, 0x03, 1}, 1);
       },
       "too many events"},
      {"a negative delta",
       [&] {
         return withFrames({0x00, 0, 0, 0, 0, 0, 0, 0xF0, 0xBF}, 1);
       },
       "not a frame time"},
      {"no save to start from",
       [&] {
         Replay r = Sample();
         // Encode writes the file without complaint; it is Decode that insists on a save.
         r.header.save.clear();
         return ReplayFile::Encode(r);
       },
       "no save"},
      {"a screen of no size",
       [&] {
         Replay r = Sample();
         r.header.screenWidth = 0;
         return ReplayFile::Encode(r);
       },
       "out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto out = ReplayFile::Decode(c.file());
    EXPECT_FALSE(out.ok);
    EXPECT_NE(out.error.find(c.says), std::string::npos) << out.error;
  }
}

}  // namespace
}  // namespace FrostlineTest
