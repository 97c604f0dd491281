/*
 * Checks the slide table as plain data, with no rendering: the step each row adds, the parts
 * AssemblyForSlide gathers up to a slide, the crank angle, and the captions repeated in two README
 * files. Slides count from 1 and the table from 0, so slide n is row n - 1. The tests share no
 * state and can run in any order.
 */
#include "tools/sequence.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace tovan::render {
namespace {

TEST(Sequence, EachSlideAddsExactlyOneNewStepInOrder) {
  std::set<Step> seen;
  for (int n = 1; n <= kSlideCount; ++n) {
    const SlideRow& row = kSequence[n - 1];
    EXPECT_EQ(row.slide, n);
    // insert gives false when the step is already in the set, so a step listed twice fails at its
    // later row.
    EXPECT_TRUE(seen.insert(row.adds).second) << "slide " << n << " repeats a step";
    Assembly now = AssemblyForSlide(n);
    EXPECT_EQ(static_cast<int>(now.done.count()), n) << "slide " << n;
    if (n > 1) {
      Assembly before = AssemblyForSlide(n - 1);
      // Bits set before but clear now. The count above would miss one step being swapped for
      // another.
      EXPECT_EQ((before.done & ~now.done).count(), 0u) << "slide " << n << " takes a part away";
    }
  }
}

TEST(Sequence, MilestonesFallOnTheirSlides) {
  struct Milestone {
    const char* what;
    int from, to;  // slides that must show it
    Step step;
    bool shown;
  };
  const Milestone milestones[] = {
      {"a single piston at first", 1, 7, Step::kLowerPiston, false},
      {"the piston itself from the start", 1, 24, Step::kPistonBlank, true},
      {"both pistons with rollers and crank on 10..13", 10, 13, Step::kLowerPiston, true},
      {"rollers on 10..13", 10, 13, Step::kPinAndRollers, true},
      {"crank web by 11", 11, 13, Step::kRearWeb, true},
      {"no cylinder before 20", 1, 19, Step::kCylinder, false},
      {"the cylinder from 20", 20, 24, Step::kCylinder, true},
      {"the upper head not before 22", 1, 21, Step::kTopHead, false},
      {"both heads only on the last slide", 24, 24, Step::kBottomHead, true},
      {"no lower head before the end", 1, 23, Step::kBottomHead, false},
  };
  for (const Milestone& m : milestones) {
    for (int n = m.from; n <= m.to; ++n) {
      // Both ends of the range are included, and a false row demands absence. So kLowerPiston must
      // be missing on 1..7 and present on 10..13, while 8 and 9 are left open.
      EXPECT_EQ(AssemblyForSlide(n).Has(m.step), m.shown) << m.what << ", slide " << n;
    }
  }
}

TEST(Sequence, CrankTurnsOnlyWhereTheTableSaysSo) {
  for (int n = 2; n <= kSlideCount; ++n) {
    bool turns = kSequence[n - 1].crank_degrees != kSequence[n - 2].crank_degrees;
    bool is_turn_step = kSequence[n - 1].adds == Step::kQuarterTurn || kSequence[n - 1].adds == Step::kHalfTurn ||
                        kSequence[n - 1].adds == Step::kThreeQuarterTurn;
    // This fails both for an angle that changes without a turn step and for a turn step that
    // leaves the angle alone.
    EXPECT_EQ(turns, is_turn_step) << "slide " << n;
  }
}

TEST(Sequence, ReadmeTablesMatchTheToolsTable) {
  for (const char* readme : {"/tools/README.md", "/README.md"}) {
    std::ifstream in(std::string(TOVAN_SOURCE_DIR) + readme);
    ASSERT_TRUE(in) << readme;
    // Must match a whole line: "| 07 | Crank |" gives 07 and Crank without the padding, while rows
    // that lack a two-digit number are passed over.
    std::regex row(R"(^\| *(\d\d) *\| *(.+?) *\|$)");
    std::vector<std::string> captions;
    for (std::string line; std::getline(in, line);) {
      std::smatch m;
      if (std::regex_match(line, m, row)) {
        EXPECT_EQ(std::stoi(m[1]), static_cast<int>(captions.size()) + 1) << readme;
        captions.push_back(m[2]);
      }
    }
    // Stops on a wrong count, because the loop below indexes captions by slide.
    ASSERT_EQ(captions.size(), static_cast<std::size_t>(kSlideCount)) << readme;
    for (int n = 1; n <= kSlideCount; ++n) EXPECT_EQ(captions[n - 1], kSequence[n - 1].caption) << readme;
  }
}

}  // namespace
}  // namespace tovan::render
