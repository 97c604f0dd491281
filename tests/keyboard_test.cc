// Keyboard commands: typed characters write command codes into n. Escape, which quits, is in
// loading_test.cc with the other ways out.
#include <gtest/gtest.h>

#include "tests/window_fixture.h"

namespace tovan {
namespace {

using KeyboardTest = WindowTest;

TEST_F(KeyboardTest, CommandKeysWriteTheirCodeAndEveryOtherCharacterIsIgnored) {
  struct Case {
    const char* name;
    std::u16string typed;  // all within one pump
    int n;                 // n after the pump; it was 1 (running) before
  } cases[] = {
      {"- runs backward", u"-", -1},
      {"+ runs forward", u"+", 3},
      {", runs forward", u",", 3},
      {"/ steps back", u"/", -2},
      {"* steps forward", u"*", 2},
      {"space steps forward", u" ", 2},
      {". steps forward", u".", 2},
      {"the later of two keys wins", u"+/", -2},
      {"- then + in one pump", u"-+", 3},
      {"key repeat", u"----", -1},
      {"a command, then ignored characters", u"*a9", 2},
      {"letters and digits", u"aZ0", 1},
      {"Enter, Tab, Backspace, Delete", u"\r\t\b\x7f", 1},
      {"keypad-like look-alikes", u"\uFF0B\u2212\u2044", 1},
      {"surrogate halves of a character beyond 16 bits", u"\xD83D\xDE00", 1},
      {"the largest code", u"\xFFFF", 1},
      {"code 0", std::u16string(1, u'\0'), 1},
  };
  for (const Case& c : cases) {
    window.n = 1;
    Type(c.typed);
    Pump();
    EXPECT_EQ(window.n, c.n) << c.name;
  }
}

TEST_F(KeyboardTest, TheHandlerLeavesTheCodeItWasGivenAsItWas) {
  for (char16_t code : {u'+', u'-', u'x'}) {
    char16_t key = code;
    window.Picture1_KeyPress(key);
    EXPECT_EQ(key, code);
  }
}

TEST_F(KeyboardTest, InScrubModeAKeyWorksUntilTheNextMoveOverwritesIt) {
  StartShow();
  Click();
  Press(u'-');
  Pump();
  EXPECT_EQ(window.n, -1);
  Press(u'-');
  MoveTo(1, 5);
  Pump();
  EXPECT_EQ(window.n, 2);
}

}  // namespace
}  // namespace tovan
