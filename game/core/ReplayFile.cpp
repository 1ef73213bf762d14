/*
 * Packs a recorded run into one checksummed file and unpacks it again. The frame writer appends
 * one compact record per frame and the frame reader walks them back, both remembering the last
 * delta so that a repeat costs no bytes. Encode writes header, outcome and frames in a fixed order
 * with a SHA-256 digest at the end. Decode checks the digest, reads the fields in that same order,
 * tests their ranges and finally runs the frame reader over every frame. A change to the order or
 * width of a field must be made on both sides, with a new FormatVersion.
 */
#include "game/core/ReplayFile.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "engine/core/Application.h"
#include "game/core/GameFile.h"
#include "game/core/SaveCipher.h"

namespace Frostline::Core {

namespace {

constexpr char kMagic[8] = {'F', 'L', 'R', 'E', 'P', 'L', 'A', 'Y'};
constexpr size_t kDigestSize = 32;
constexpr size_t kMaxText = 1024;

// Bits of a frame's first byte. The low five hold the event count, and 31 there means that the
// real count follows as a varint.
constexpr uint8_t kCountMask = 0x1F, kCountEscape = 0x1F, kSameDelta = 0x20, kMicros = 0x40;
// Bits of an event's first byte: the kind, then a flag for each field that is stored.
constexpr uint8_t kKindMask = 0x0F, kHasKey = 0x10, kHasPosition = 0x20, kHasValue = 0x40;

void PutVarint(std::vector<uint8_t>& out, uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<uint8_t>(v | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<uint8_t>(v));
}

// Zigzag form, so small negative numbers stay short too: 0, -1, 1, -2 become 0, 1, 2, 3.
void PutSigned(std::vector<uint8_t>& out, int64_t v) {
  PutVarint(out, (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63));
}

template <class T>
void PutRaw(std::vector<uint8_t>& out, T v) {
  using U = std::conditional_t<sizeof(T) == 8, uint64_t, uint32_t>;
  // Stores the exact bit pattern, low byte first, so a float comes back unchanged whatever the
  // machine's byte order.
  const U bits = std::bit_cast<U>(v);
  for (size_t i = 0; i < sizeof(U); ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

void PutBytes(std::vector<uint8_t>& out, std::span<const uint8_t> bytes) {
  PutVarint(out, bytes.size());
  out.insert(out.end(), bytes.begin(), bytes.end());
}

void PutText(std::vector<uint8_t>& out, const std::string& s) {
  PutBytes(out, std::span(reinterpret_cast<const uint8_t*>(s.data()), s.size()));
}

// Bounds-checked reading; the first failure sticks and every later read returns zero.
class Cursor {
 public:
  explicit Cursor(std::span<const uint8_t> in, size_t at = 0) : in_(in), at_(at) {}
  bool ok() const { return ok_; }
  size_t at() const { return at_; }
  bool atEnd() const { return at_ == in_.size(); }

  uint8_t Byte() {
    if (!Need(1)) return 0;
    return in_[at_++];
  }
  // Seven bits a byte, low ones first. The shifts run from 0 to 63, which allows ten bytes.
  uint64_t Varint() {
    uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const uint8_t b = Byte();
      if (!ok_) return 0;
      v |= static_cast<uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return v;
    }
    ok_ = false;  // more than ten bytes
    return 0;
  }
  int64_t Signed() {
    const uint64_t z = Varint();
    // Undoes the zigzag: 3 gives 1 ^ -1, which is -2.
    return static_cast<int64_t>(z >> 1) ^ -static_cast<int64_t>(z & 1);
  }
  int32_t Int32() {
    const int64_t v = Signed();
    if (v < INT32_MIN || v > INT32_MAX) ok_ = false;
    return ok_ ? static_cast<int32_t>(v) : 0;
  }
  template <class T>
  T Raw() {
    using U = std::conditional_t<sizeof(T) == 8, uint64_t, uint32_t>;
    if (!Need(sizeof(U))) return T{};
    U bits = 0;
    for (size_t i = 0; i < sizeof(U); ++i) bits |= static_cast<U>(in_[at_ + i]) << (8 * i);
    at_ += sizeof(U);
    return std::bit_cast<T>(bits);
  }
  // A finite float / double.
  template <class T>
  T Finite() {
    const T v = Raw<T>();
    if (!std::isfinite(v)) ok_ = false;
    return ok_ ? v : T{};
  }
  // Returns a view into the input, so the caller must copy what it wants to keep. The length is
  // held against the limit before it is narrowed to size_t.
  std::span<const uint8_t> Bytes(size_t limit) {
    const uint64_t n = Varint();
    if (!ok_ || n > limit || !Need(static_cast<size_t>(n))) {
      ok_ = false;
      return {};
    }
    const auto s = in_.subspan(at_, static_cast<size_t>(n));
    at_ += static_cast<size_t>(n);
    return s;
  }
  std::string Text(size_t limit = kMaxText) {
    const auto b = Bytes(limit);
    return std::string(b.begin(), b.end());
  }
  void Fail() { ok_ = false; }

 private:
  bool Need(size_t n) {
    // at_ never passes the end, so the subtraction cannot wrap.
    if (!ok_ || in_.size() - at_ < n) ok_ = false;
    return ok_;
  }
  std::span<const uint8_t> in_;
  size_t at_ = 0;
  bool ok_ = true;
};

bool WholeMicros(double d, uint64_t& micros) {
  // Written as a negation so that NaN is refused as well.
  if (!(d >= 0.0) || d > ReplayFile::MaxDelta) return false;
  const double m = std::round(d * 1e6);
  // Does the same division as the reader, so micros are used only if they give the delta back:
  // 0.016667 passes as 16667, while 1.0 / 60 does not and is stored raw.
  if (static_cast<double>(static_cast<uint64_t>(m)) / 1e6 != d) return false;
  micros = static_cast<uint64_t>(m);
  return true;
}

bool IsHex64(const std::string& s) {
  if (s.size() != 64) return false;
  for (char c : s) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

// --- Frames ---------------------------------------------------------------------------------------

void ReplayFrameWriter::Reset() {
  out_.clear();
  frames_ = 0;
  // Makes the next frame store its own delta, as a reader starting from the beginning has none to
  // repeat.
  hasLast_ = false;
}

// A frame with two events and an unchanged delta starts with the byte 22 hex. With 31 events or
// more the low bits are 1F and the count follows.
void ReplayFrameWriter::Append(double delta, std::span<const Engine::InputEvent> events) {
  uint8_t head = 0;
  const size_t n = events.size();
  head |= n < kCountEscape ? static_cast<uint8_t>(n) : kCountEscape;
  uint64_t micros = 0;
  // Compares bits rather than values, so a repeat stands for exactly the same double.
  const bool same = hasLast_ && std::bit_cast<uint64_t>(delta) == std::bit_cast<uint64_t>(last_);
  const bool whole = !same && WholeMicros(delta, micros);
  if (same) head |= kSameDelta;
  if (whole) head |= kMicros;
  out_.push_back(head);
  if (n >= kCountEscape) PutVarint(out_, n);
  if (!same) {
    if (whole) {
      PutVarint(out_, micros);
    } else {
      PutRaw(out_, delta);
    }
  }
  for (const Engine::InputEvent& e : events) {
    uint8_t k = static_cast<uint8_t>(e.kind) & kKindMask;
    // Fields at their default are left out, and the reader gets them from a fresh InputEvent.
    if (e.key != Engine::KeyCode::None) k |= kHasKey;
    if (e.position.x != 0.0f || e.position.y != 0.0f) k |= kHasPosition;
    if (e.value != 0.0f) k |= kHasValue;
    out_.push_back(k);
    if (k & kHasKey) PutVarint(out_, static_cast<uint64_t>(e.key));
    if (k & kHasPosition) {
      PutRaw(out_, e.position.x);
      PutRaw(out_, e.position.y);
    }
    if (k & kHasValue) PutRaw(out_, e.value);
  }
  hasLast_ = true;
  last_ = delta;
  ++frames_;
}

bool ReplayFrameReader::Fail(std::string why) {
  // Keeps the first reason and moves to the end, so that later calls to Next also return false.
  if (error_.empty()) error_ = std::move(why);
  at_ = in_.size();
  return false;
}

// Returns false both at the end of the stream and on damage, so the caller has to look at error()
// afterwards. The position and last delta move on only after a whole frame has been read.
bool ReplayFrameReader::Next(double& delta, std::vector<Engine::InputEvent>& events) {
  events.clear();
  if (!error_.empty() || at_ >= in_.size()) return false;
  Cursor c(in_, at_);
  const uint8_t head = c.Byte();
  if (head & 0x80) return Fail("a frame has unknown flags");
  uint64_t n = head & kCountMask;
  if (n == kCountEscape) n = c.Varint();
  if (!c.ok() || n > ReplayFile::MaxEventsPerFrame) return Fail("a frame has too many events");
  if (head & kSameDelta) {
    if (!hasLast_) return Fail("the first frame repeats a delta it does not have");
    delta = last_;
  } else if (head & kMicros) {
    const uint64_t m = c.Varint();
    delta = static_cast<double>(m) / 1e6;
  } else {
    delta = c.Raw<double>();
  }
  // The negated test also catches a raw delta that is NaN.
  if (!c.ok() || !(delta >= 0.0) || delta > ReplayFile::MaxDelta)
    return Fail("a frame's time is not a frame time");
  for (uint64_t i = 0; i < n; ++i) {
    // Past the end this gives 0, which sets no flags; the ok() test further down then reports the
    // cut.
    const uint8_t k = c.Byte();
    Engine::InputEvent e;
    const uint8_t kind = k & kKindMask;
    if ((k & 0x80) || kind >= static_cast<uint8_t>(Engine::InputEvent::Kind::Count)) {
      return Fail("an input event has an unknown kind");
    }
    e.kind = static_cast<Engine::InputEvent::Kind>(kind);
    if (k & kHasKey) {
      const uint64_t key = c.Varint();
      if (key >= static_cast<uint64_t>(Engine::KeyCode::Max))
        return Fail("an input event names an unknown key");
      e.key = static_cast<Engine::KeyCode>(key);
    }
    if (k & kHasPosition) {
      e.position.x = c.Finite<float>();
      e.position.y = c.Finite<float>();
    }
    if (k & kHasValue) e.value = c.Finite<float>();
    if (!c.ok()) return Fail("an input event is cut short or not a number");
    events.push_back(e);
  }
  hasLast_ = true;
  last_ = delta;
  at_ = c.at();
  return true;
}

// --- File -----------------------------------------------------------------------------------------

std::vector<uint8_t> ReplayFile::Encode(const Replay& r) {
  const ReplayHeader& h = r.header;
  std::vector<uint8_t> out;
  out.reserve(256 + h.save.size() + r.frames.size());
  for (char c : kMagic) out.push_back(static_cast<uint8_t>(c));
  out.push_back(static_cast<uint8_t>(FormatVersion & 0xFF));
  out.push_back(static_cast<uint8_t>(FormatVersion >> 8));
  PutText(out, h.programVersion);
  PutText(out, h.contentDigest);
  PutVarint(out, h.seed);
  PutVarint(out, h.draws);
  PutSigned(out, h.mode);
  PutSigned(out, h.stage);
  PutSigned(out, h.level);
  PutSigned(out, h.runNumber);
  const Engine::TimeState& t = h.time;
  for (double d : {t.time, t.unscaledTime, t.realtimeSinceStartup, t.fixedTime, t.fixedAccumulator})
    PutRaw(out, d);
  for (float f : {t.deltaTime, t.unscaledDeltaTime, t.timeScale, t.fixedDeltaTime, t.maximumDeltaTime})
    PutRaw(out, f);
  PutSigned(out, t.frameCount);
  PutSigned(out, h.screenWidth);
  PutSigned(out, h.screenHeight);
  PutSigned(out, h.language);
  out.push_back(h.input.pointerHeld ? 1 : 0);
  PutRaw(out, h.input.pointerPosition.x);
  PutRaw(out, h.input.pointerPosition.y);
  // The number of held keys, then the index of each: keys 3 and 40 are written as 2, 3, 40.
  PutVarint(out, h.input.keys.count());
  for (size_t k = 0; k < h.input.keys.size(); ++k) {
    if (h.input.keys[k]) PutVarint(out, k);
  }
  PutVarint(out, h.input.axes.size());
  for (float f : h.input.axes) PutRaw(out, f);
  PutBytes(out, h.save);
  const ReplayOutcome& o = r.outcome;
  out.push_back(static_cast<uint8_t>((o.finished ? 1 : 0) | (o.clear ? 2 : 0) | (o.gold ? 4 : 0)));
  PutSigned(out, o.hearts);
  PutSigned(out, o.diamonds);
  PutText(out, o.line);
  PutSigned(out, r.frameCount);
  PutBytes(out, r.frames);
  // Covers everything written so far, the magic and version included. The hex text is turned back
  // into 32 raw bytes, "0f" into 15.
  const std::string digest = SaveCipher::Sha256Hex(out);
  for (size_t i = 0; i < kDigestSize; ++i) {
    out.push_back(static_cast<uint8_t>(std::stoi(digest.substr(2 * i, 2), nullptr, 16)));
  }
  return out;
}

ReplayFile::DecodeResult ReplayFile::Decode(std::span<const uint8_t> file) {
  DecodeResult res;
  auto fail = [&](std::string why) {
    res.ok = false;
    res.error = std::move(why);
    return res;
  };
  if (file.size() > MaxFileSize) return fail("the file is larger than any replay (64 MiB)");
  // The shortest length that can be looked at is 8 + 2 + 32 = 42 bytes. This must come before the
  // reads of file[8] and file[9] and the subtraction of the digest size.
  if (file.size() < sizeof kMagic + 2 + kDigestSize || std::memcmp(file.data(), kMagic, sizeof kMagic) != 0) {
    return fail("this is not a frostline replay");
  }
  // Checked before the digest, so a file of another format is reported as that and not as damaged.
  const uint16_t version = static_cast<uint16_t>(file[8] | (file[9] << 8));
  if (version != FormatVersion) {
    return fail("the replay is in format " + std::to_string(version) + "; this program reads format " +
                std::to_string(FormatVersion));
  }
  const auto body = file.first(file.size() - kDigestSize);
  const std::string digest = SaveCipher::Sha256Hex(body);
  for (size_t i = 0; i < kDigestSize; ++i) {
    if (file[body.size() + i] != static_cast<uint8_t>(std::stoi(digest.substr(2 * i, 2), nullptr, 16))) {
      return fail("the replay is damaged or cut short (its checksum does not match)");
    }
  }

  // Starts at byte 10, behind the magic and version, and ends before the digest. Failures stick in
  // the cursor, so the fields below are read without a test each and ok() is asked once at the
  // end.
  Cursor c(body, sizeof kMagic + 2);
  Replay& r = res.replay;
  ReplayHeader& h = r.header;
  h.programVersion = c.Text(64);
  h.contentDigest = c.Text(64);
  const uint64_t seed = c.Varint();
  // The varint can carry 64 bits, but a seed has 32; a larger one is refused instead of being cut
  // down.
  if (seed > UINT32_MAX) c.Fail();
  h.seed = static_cast<uint32_t>(seed);
  h.draws = c.Varint();
  h.mode = c.Int32();
  h.stage = c.Int32();
  h.level = c.Int32();
  h.runNumber = c.Int32();
  Engine::TimeState& t = h.time;
  for (double* d : {&t.time, &t.unscaledTime, &t.realtimeSinceStartup, &t.fixedTime, &t.fixedAccumulator}) {
    *d = c.Finite<double>();
  }
  for (float* f :
       {&t.deltaTime, &t.unscaledDeltaTime, &t.timeScale, &t.fixedDeltaTime, &t.maximumDeltaTime}) {
    *f = c.Finite<float>();
  }
  t.frameCount = c.Signed();
  h.screenWidth = c.Int32();
  h.screenHeight = c.Int32();
  h.language = c.Int32();
  const uint8_t held = c.Byte();
  h.input.pointerHeld = held == 1;
  h.input.pointerPosition.x = c.Finite<float>();
  h.input.pointerPosition.y = c.Finite<float>();
  const uint64_t keys = c.Varint();
  if (keys > h.input.keys.size()) c.Fail();
  // Testing ok() in the condition ends the loop at the first bad read.
  for (uint64_t i = 0; c.ok() && i < keys; ++i) {
    const uint64_t k = c.Varint();
    if (k >= h.input.keys.size()) c.Fail();
    if (c.ok()) h.input.keys.set(static_cast<size_t>(k));
  }
  const uint64_t axes = c.Varint();
  // Fewer axes than this program has are accepted, and the others keep their default value.
  if (axes > h.input.axes.size()) c.Fail();
  for (uint64_t i = 0; c.ok() && i < axes; ++i) h.input.axes[static_cast<size_t>(i)] = c.Finite<float>();
  const auto save = c.Bytes(GameFile::MaxFileSize);
  h.save.assign(save.begin(), save.end());
  const uint8_t flags = c.Byte();
  r.outcome.finished = flags & 1;
  r.outcome.clear = flags & 2;
  r.outcome.gold = flags & 4;
  r.outcome.hearts = c.Int32();
  r.outcome.diamonds = c.Int32();
  r.outcome.line = c.Text();
  r.frameCount = c.Signed();
  const auto frames = c.Bytes(MaxFileSize);
  r.frames.assign(frames.begin(), frames.end());
  // Bytes left over count as damage too, since the frames are the last field in the body.
  if (!c.ok() || !c.atEnd()) return fail("the replay is damaged (its header does not read)");
  if (held > 1 || (flags & ~7u) || !IsHex64(h.contentDigest) || h.programVersion.empty()) {
    return fail("the replay is damaged (its header holds values no recorder writes)");
  }
  if (h.screenWidth < 1 || h.screenHeight < 1 || h.screenWidth > 16384 || h.screenHeight > 16384 ||
      t.frameCount < 0 || h.language < 0 ||
      h.language > static_cast<int32_t>(Engine::SystemLanguage::Unknown) || !(t.timeScale >= 0.0f) ||
      !(t.fixedDeltaTime > 0.0f) || !(t.maximumDeltaTime > 0.0f) || t.fixedAccumulator < 0.0 ||
      t.fixedAccumulator > 3600.0) {
    return fail("the replay is damaged (its starting state is out of range)");
  }
  // The same length rules that GameFile::Decode applies, so a save it would refuse for those is
  // turned down before playback. The save is not decrypted here.
  if (h.save.empty() || h.save.size() % SaveCipher::BlockSize != 0) {
    return fail("the replay is damaged (it holds no save it could start from)");
  }
  if (r.frameCount < 0 || r.frameCount > MaxFrames) return fail("the replay is damaged (its frame count)");
  // Every frame is read once here, so playback can trust the stream.
  ReplayFrameReader reader(r.frames);
  double delta = 0.0;
  std::vector<Engine::InputEvent> events;
  int64_t n = 0;
  while (reader.Next(delta, events)) ++n;
  // Next also stops on damage, so the error is looked at before the count; otherwise a broken
  // frame would be reported as a wrong number of frames.
  if (!reader.error().empty()) return fail("the replay is damaged (" + reader.error() + ")");
  if (n != r.frameCount)
    return fail("the replay is damaged (it holds " + std::to_string(n) + " frames, not " +
                std::to_string(r.frameCount) + ")");
  res.ok = true;
  return res;
}

}  // namespace Frostline::Core
