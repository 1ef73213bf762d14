// The byte formats of the save files: the NRBF string stream, the cipher and the system file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/GameFile.h"
#include "game/core/NrbfString.h"
#include "game/core/SaveCipher.h"
#include "game/core/SystemData.h"

using namespace Frostline::Core;

namespace {

// Pins down the save formats byte by byte, from the inside out: the string stream, then AES-CBC
// and SHA-256, then the game file that joins stream and cipher, and last the 89-byte system file.
// The helper turns int lists into byte vectors, and the header and cipher constants are shared
// between tests. Expected output is mostly given as literal bytes, and the results are then read
// back or damaged to see what the readers refuse.
std::vector<uint8_t> Bytes(std::initializer_list<int> v) {
  std::vector<uint8_t> out;
  for (int b : v) out.push_back(static_cast<uint8_t>(b));
  return out;
}

// The 22 bytes before the length prefix, which therefore sits at index 22. Index 0 is the record
// type, 9 the low byte of the major version and 17 the string record's type; the broken-stream
// cases patch these positions.
const std::vector<uint8_t> kHeader =
    Bytes({0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00,
           0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x00});

const SaveCipher kCipher("C5E2F7A1D3B86E0C", "9B79752D942E6177");

}  // namespace

TEST(NrbfStringTest, ShortStringIsHeaderObjectStringAndMessageEnd) {
  std::vector<uint8_t> out;
  NrbfString::Write("abc", out);
  std::vector<uint8_t> expected = kHeader;
  for (int b : {0x03, int('a'), int('b'), int('c'), 0x0B}) expected.push_back(static_cast<uint8_t>(b));
  EXPECT_EQ(out, expected);
}

TEST(NrbfStringTest, TwoHundredByteStringTakesATwoByteLengthPrefix) {
  const std::string text(200, 'x');
  std::vector<uint8_t> out;
  NrbfString::Write(text, out);
  ASSERT_EQ(out.size(), kHeader.size() + 2 + 200 + 1);
  EXPECT_TRUE(std::equal(kHeader.begin(), kHeader.end(), out.begin()));
  EXPECT_EQ(out[22], 0xC8);  // 200 = 0x48 | continuation bit
  // The bits above the low seven, 200 >> 7 = 1, without a continuation bit, so the prefix ends
  // here: 0x48 + 1 * 128 = 200.
  EXPECT_EQ(out[23], 0x01);
  EXPECT_EQ(out[24], 'x');
  EXPECT_EQ(out.back(), 0x0B);

  const auto read = NrbfString::Read(out);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.text, text);
}

TEST(NrbfStringTest, ReadIgnoresTrailingZerosAndRefusesBrokenStreams) {
  std::vector<uint8_t> good;
  NrbfString::Write("{\"a\":\"\xC3\xA9\"}", good);
  std::vector<uint8_t> padded = good;
  padded.resize(256, 0);
  EXPECT_TRUE(NrbfString::Read(padded).ok);

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  // Replaces the one byte at `at` with the whole patch, so a five-byte length prefix can stand
  // where one byte was and the rest moves along. It works on a copy, which keeps `good` intact for
  // the next case.
  auto with = [&](size_t at, std::vector<uint8_t> patch) {
    std::vector<uint8_t> b = good;
    b.erase(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + 1));
    b.insert(b.begin() + static_cast<long>(at), patch.begin(), patch.end());
    return b;
  };
  std::vector<uint8_t> badUtf8 = good;
  // Counted from the end: 0x0B, the brace, the quote, then 0xA9. Overwriting that leaves the lead
  // byte 0xC3 without its continuation byte.
  badUtf8[good.size() - 4] = 0xFF;
  const Case cases[] = {
      {"empty", {}},
      {"cut in the header", std::vector<uint8_t>(good.begin(), good.begin() + 9)},
      {"other record type", with(0, {0x01})},
      {"other major version", with(9, {0x02})},
      {"no string record", with(17, {0x07})},
      {"length past the data", with(22, {0x7F})},
      {"length prefix of six bytes", with(22, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01})},
      {"length above 2^31 - 1", with(22, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F})},
      {"no message end", std::vector<uint8_t>(good.begin(), good.end() - 1)},
      {"invalid UTF-8", badUtf8},
  };
  for (const Case& c : cases) {
    const auto r = NrbfString::Read(c.bytes);
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_FALSE(r.error.empty()) << c.name;
  }
}

TEST(NrbfStringTest, Utf8CheckRejectsOverlongSurrogatesAndTruncation) {
  EXPECT_TRUE(NrbfString::IsValidUtf8("plain \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80"));
  // In order: an overlong '/', the surrogate U+D800, U+110000 just past the last code point, a
  // three-byte character missing its end, a lone continuation byte and a byte UTF-8 does not use.
  for (const char* bad : {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE6\x97", "\x80", "\xFE"}) {
    EXPECT_FALSE(NrbfString::IsValidUtf8(bad)) << bad;
  }
}

TEST(SaveCipherTest, ZeroPaddingKeepsEveryByteAndMatchesTheStandardVector) {
  // AES-128 of one block against the published FIPS-197 vector, through CBC with a zero IV.
  const std::string key("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f", 16);
  // CBC XORs the first block with the IV, so zeros leave it as it is and the result equals the
  // plain one-block AES vector.
  const std::string iv(16, '\0');
  const SaveCipher fips(key, iv);
  const auto plain =
      Bytes({0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff});
  EXPECT_EQ(*fips.Encrypt(plain), Bytes({0x69, 0xc4, 0xe0, 0xd8, 0x6a, 0x7b, 0x04, 0x30, 0xd8, 0xcd, 0xb7,
                                         0x80, 0x70, 0xb4, 0xc5, 0x5a}));

  const auto five = Bytes({1, 2, 3, 4, 5});
  const auto enc = kCipher.Encrypt(five);
  ASSERT_TRUE(enc);
  EXPECT_EQ(enc->size(), 16u);  // filled to one block, no extra padding block
  const auto dec = kCipher.Decrypt(*enc);
  // Decryption does not strip the fill, as zero padding records no original length. The string
  // stream copes because it carries its own length prefix.
  EXPECT_EQ(*dec, Bytes({1, 2, 3, 4, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(kCipher.Encrypt(std::vector<uint8_t>(32, 7))->size(), 32u);

  EXPECT_FALSE(kCipher.Decrypt(std::vector<uint8_t>(17, 0)));
  EXPECT_FALSE(SaveCipher("short", "9B79752D942E6177").valid());
}

TEST(SaveCipherTest, Sha256IsLowercaseHex) {
  const std::string abc = "abc";
  EXPECT_EQ(SaveCipher::Sha256Hex(std::span(reinterpret_cast<const uint8_t*>(abc.data()), abc.size())),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(GameFileTest, EncryptsTheWholeWorkingBufferAndDecodesBack) {
  const std::string json = "{\"Config\":{}}";
  const auto file = GameFile::Encode(json, kCipher);
  EXPECT_EQ(file.size(), 256u);  // stream of 41 bytes in a 256-byte working buffer
  const auto plain = kCipher.Decrypt(file);
  EXPECT_TRUE(std::equal(kHeader.begin(), kHeader.end(), plain->begin()));
  EXPECT_EQ((*plain)[255], 0);
  const auto decoded = GameFile::Decode(file, kCipher);
  ASSERT_TRUE(decoded.ok) << decoded.error;
  EXPECT_EQ(decoded.json, json);

  EXPECT_EQ(GameFile::WorkingBufferSize(257), 512u);
  EXPECT_EQ(GameFile::Encode(std::string(300, 'a'), kCipher).size(), 512u);
}

TEST(SystemDataTest, LayoutIs89BytesWithVersionAndDigest) {
  SystemData data;
  data.HashCode = std::string(64, 'a');
  int32_t next = 0x01020304;
  // The counter makes each filler recognisable: five calls give 0x01020304 to 0x01020308, stored
  // low byte first at offsets 0, 8, 12, 81 and 85. Version 1 sits at offset 4, and 0x40, the
  // digest length 64, at 16.
  const auto bytes = SystemData::Encode(data, [&] { return next++; });
  ASSERT_EQ(bytes.size(), SystemData::FileSize);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 17),
            Bytes({0x04, 0x03, 0x02, 0x01, 0x01, 0x00, 0x00, 0x00, 0x05, 0x03, 0x02, 0x01, 0x06, 0x03, 0x02,
                   0x01, 0x40}));
  EXPECT_EQ(std::string(bytes.begin() + 17, bytes.begin() + 81), data.HashCode);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 81, bytes.end()),
            Bytes({0x07, 0x03, 0x02, 0x01, 0x08, 0x03, 0x02, 0x01}));

  const auto back = SystemData::Decode(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Version, 1);
  EXPECT_EQ(back->HashCode, data.HashCode);
  // 85 bytes hold the whole digest but lack the last filler, and that is refused too.
  EXPECT_FALSE(SystemData::Decode(std::span(bytes).first(85)));
  EXPECT_FALSE(SystemData::Decode({}));
}

TEST(SystemDataTest, SharedFillersStayBelowTheExclusiveBound) {
  for (int i = 0; i < 1000; ++i) {
    const int32_t v = SystemData::SharedFiller();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 2147483646);
  }
}
