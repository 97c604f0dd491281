#include "platform/events/text_input.h"

#include <gtest/gtest.h>

namespace tovan {
namespace {

TEST(TextInputTest, EachCharacterBecomesItsSixteenBitCodes) {
  struct Case {
    const char* name;
    std::string utf8;
    std::u16string codes;
  } cases[] = {
      {"a command key", "+", u"+"},
      {"several in one event, in order", "-+ ", u"-+ "},
      {"two bytes", "\xC3\xA9", u"\u00E9"},
      {"three bytes", "\xE2\x82\xAC", u"\u20AC"},
      {"beyond 16 bits: a surrogate pair", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
      {"a stray byte, then a key", "\xFF+", u"\uFFFD+"},
      {"truncated", "\xE2\x82", u"\uFFFD\uFFFD"},
      // A lead byte whose sequence breaks off: only the lead is replaced, and the byte that
      // broke it is read afresh, so a command typed right after is kept.
      {"a lead byte, then a key", "\xC3+", u"\uFFFD+"},
      {"three-byte sequence broken by a key", "\xE2\x82-", u"\uFFFD\uFFFD-"},
      {"four-byte sequence broken by a key", "\xF0\x9F\x98*", u"\uFFFD\uFFFD\uFFFD*"},
      {"a lead byte, then a whole character", "\xC3\xC3\xA9", u"\uFFFD\u00E9"},
      {"overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"an encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"nothing", "", u""},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToUtf16(c.utf8), c.codes) << c.name;
}

}  // namespace
}  // namespace tovan
