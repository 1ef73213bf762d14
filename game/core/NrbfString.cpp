/*
 * Writes and reads a byte stream that carries one string between a fixed header and an end mark.
 * Write appends the records without checking the text; Read walks them in the same order through a
 * bounds-checked cursor, stops at the first mismatch with a reason, and hands out the text only
 * once everything has passed.
 */
#include "game/core/NrbfString.h"

namespace Frostline::Core {

namespace {

constexpr uint8_t SerializedStreamHeader = 0x00;
constexpr uint8_t BinaryObjectString = 0x06;
constexpr uint8_t MessageEnd = 0x0B;

void WriteInt32(int32_t v, std::vector<uint8_t>& out) {
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

// Keeps pos_ at or below the size, so the subtractions that work out what is left cannot wrap.
class Cursor {
 public:
  explicit Cursor(std::span<const uint8_t> b) : b_(b) {}
  bool Byte(uint8_t& v) {
    if (pos_ >= b_.size()) return false;
    v = b_[pos_++];
    return true;
  }
  bool Int32(int32_t& v) {
    if (b_.size() - pos_ < 4) return false;
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(b_[pos_ + static_cast<size_t>(i)]) << (8 * i);
    pos_ += 4;
    v = static_cast<int32_t>(u);
    return true;
  }
  size_t remaining() const { return b_.size() - pos_; }
  const uint8_t* here() const { return b_.data() + pos_; }
  // Does no check of its own: the caller must have compared n with remaining() first.
  void Skip(size_t n) { pos_ += n; }

 private:
  std::span<const uint8_t> b_;
  size_t pos_ = 0;
};

}  // namespace

// 300 becomes AC 02: the low seven bits are 2C, with the high bit set because more follows, and
// 300 >> 7 leaves 2.
void NrbfString::Write7BitLength(uint32_t value, std::vector<uint8_t>& out) {
  while (value >= 0x80) {
    out.push_back(static_cast<uint8_t>(value | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<uint8_t>(value));
}

void NrbfString::Write(std::string_view text, std::vector<uint8_t>& out) {
  // 28 is the most the framing can take: 17 header bytes, 5 for the record type and id, up to 5
  // for the length and 1 for the end.
  out.reserve(out.size() + text.size() + 28);
  out.push_back(SerializedStreamHeader);
  WriteInt32(1, out);   // RootId
  WriteInt32(-1, out);  // HeaderId
  WriteInt32(1, out);   // MajorVersion
  WriteInt32(0, out);   // MinorVersion
  out.push_back(BinaryObjectString);
  WriteInt32(1, out);  // ObjectId
  Write7BitLength(static_cast<uint32_t>(text.size()), out);
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(MessageEnd);
}

NrbfString::ReadResult NrbfString::Read(std::span<const uint8_t> bytes) {
  ReadResult r;
  Cursor c(bytes);
  uint8_t type = 0;
  int32_t rootId = 0, headerId = 0, major = 0, minor = 0, objectId = 0;
  if (!c.Byte(type) || type != SerializedStreamHeader) {
    r.error = "no serialization header";
    r.noHeader = true;
    return r;
  }
  if (!c.Int32(rootId) || !c.Int32(headerId) || !c.Int32(major) || !c.Int32(minor)) {
    r.error = "truncated serialization header";
    return r;
  }
  if (major != 1 || minor != 0) {
    r.error = "unsupported stream version " + std::to_string(major) + "." + std::to_string(minor);
    return r;
  }
  if (!c.Byte(type) || type != BinaryObjectString) {
    r.error = "no binary object string record";
    return r;
  }
  if (!c.Int32(objectId)) {
    r.error = "truncated string record";
    return r;
  }
  uint32_t length = 0;
  for (int shift = 0;; shift += 7) {
    uint8_t b = 0;
    if (shift > 28 || !c.Byte(b)) {
      r.error = "bad string length prefix";
      return r;
    }
    // Four bytes have filled 28 of the 32 bits. The mask also covers the continuation bit, so a
    // sixth byte is never asked for.
    if (shift == 28 && (b & 0xF0) != 0) {  // a fifth byte may carry only the top four bits
      r.error = "bad string length prefix";
      return r;
    }
    length |= static_cast<uint32_t>(b & 0x7F) << shift;
    if ((b & 0x80) == 0) break;
  }
  // Tested before the string is built, so a damaged length can neither read past the data nor
  // cause a huge allocation.
  if (length > 0x7FFFFFFFu || length > c.remaining()) {
    r.error = "string length " + std::to_string(length) + " runs past the data";
    return r;
  }
  std::string text(reinterpret_cast<const char*>(c.here()), length);
  c.Skip(length);
  if (!c.Byte(type) || type != MessageEnd) {
    r.error = "no message end record";
    return r;
  }
  if (!IsValidUtf8(text)) {
    r.error = "string is not valid UTF-8";
    return r;
  }
  r.ok = true;
  r.text = std::move(text);
  return r;
}

// Decodes each character to its code point and checks that against the range its length allows. C3
// A9 gives (3 << 6) | 29 hex, which is E9 and fits two bytes; C0 80 gives 0, which one byte could
// hold, and is refused.
bool NrbfString::IsValidUtf8(std::string_view s) {
  size_t i = 0;
  const size_t n = s.size();
  while (i < n) {
    const auto c = static_cast<uint8_t>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t len = 0;
    uint32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    // Guards the reads of the continuation bytes when the text ends in mid-character.
    if (n - i < len) return false;
    for (size_t k = 1; k < len; ++k) {
      const auto cc = static_cast<uint8_t>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF)) {
      return false;
    }
    i += len;
  }
  return true;
}

}  // namespace Frostline::Core
