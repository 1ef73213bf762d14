// Outside text made safe for a terminal.
#include <gtest/gtest.h>

#include "engine/core/Printable.h"

// Each row pairs raw bytes with the text expected for them. A malformed sequence is escaped byte
// by byte, while valid multi-byte letters pass through unchanged.
TEST(PrintableTest, EscapesControlsAndMalformedBytesAndKeepsWellFormedText) {
  struct Case {
    std::string in;
    std::string out;
  };
  // The row with an embedded NUL gives its length, 6, because a string built from the bare literal
  // would end after the first letter.
  const Case cases[] = {
      {"plain ascii ~", "plain ascii ~"},
      {"\x1b[31mred", "\\x1b[31mred"},
      {std::string("a\0b\n\t\x7f", 6), "a\\x00b\\x0a\\x09\\x7f"},
      {"\xe5\xae\x9d\xe7\x9f\xb3 \xc3\xa9", "\xe5\xae\x9d\xe7\x9f\xb3 \xc3\xa9"},  // CJK and Latin-1 letters stay
      {"\xc2\x9b" "2J", "\\xc2\\x9b2J"},                                        // C1 control sequence introducer
      {"\xc0\xaf", "\\xc0\\xaf"},                                               // overlong '/'
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},                                      // surrogate
      {"\xe5\xae", "\\xe5\\xae"},                                               // cut sequence at the end
      {"\x80\xff", "\\x80\\xff"},
  };
  for (const Case& c : cases) EXPECT_EQ(Engine::Printable(c.in), c.out) << c.out;
}

TEST(PrintableTest, CutsAfterMaxCharactersCountingAnEscapeAsOne) {
  EXPECT_EQ(Engine::Printable("abcdef", 3), "abc...");
  // An escape is four characters long but counts as one, so a limit of 2 keeps two whole escapes.
  EXPECT_EQ(Engine::Printable("\x01\x02\x03\x04", 2), "\\x01\\x02...");
  // Text exactly as long as the limit is not cut and gets no dots.
  EXPECT_EQ(Engine::Printable("abc", 3), "abc");
  EXPECT_EQ(Engine::Printable("", 0), "");
}
