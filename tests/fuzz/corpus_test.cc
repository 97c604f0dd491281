// The corpus's event lists (each run the fuzzer found the show and the model parting on, and
// lists of the bounds its runs go through), replayed: each must run to its end with the two
// agreeing.
#include <gtest/gtest.h>

#include "tests/fuzz/corpus.h"
#include "tests/fuzz/event_list.h"
#include "tests/fuzz/show_run.h"

namespace tovan::fuzz {
namespace {

TEST(FuzzCorpusTest, EveryListInTheCorpusRunsWithTheShowAndTheModelAgreeing) {
  for (const CorpusList& list : kCorpus) {
    std::vector<Step> steps;
    std::string error;
    ASSERT_TRUE(ParseSteps(list.text, &steps, &error)) << list.name << ": " << error;
    EXPECT_EQ(RunShow(steps).fault, "") << list.name;
  }
}

// The text form reads back as it was written, so that a list printed by the fuzzer replays
// the same run.
TEST(FuzzCorpusTest, AnEventListReadsBackAsWritten) {
  const std::string text =
      "client 1018 736 1527 1104\norigin -3 29\npointer none\npointer 5 6\npress_time 4294967295\npump\n"
      "key down Escape mod 0x3 repeat\nkey up 0x4000004f\ntext 2bc0ab\nediting -\nmotion -1 735 buttons 5 touch\n"
      "press 1 10 20 1000 clicks 2\nrelease 3 10 20 4294967290\nwheel 0 -1\nwindow moved 90 40\n"
      "window size_changed 2036 1472\nwindow close\nquit\nterminating\nother 0x1600\n";
  std::vector<Step> steps;
  std::string error;
  ASSERT_TRUE(ParseSteps(text, &steps, &error)) << error;
  EXPECT_EQ(FormatSteps(steps), text);
}

}  // namespace
}  // namespace tovan::fuzz
