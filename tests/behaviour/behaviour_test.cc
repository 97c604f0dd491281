#include "behaviour_test.h"

#include <iostream>
#include <thread>

#include "pace.h"

namespace e2e {

BehaviourTest::BehaviourTest() : driver_(MakeDriver()) {}

void BehaviourTest::SetUp() {
  if (at_one_scale_ && driver_->Rescaled()) GTEST_SKIP() << "the scale plays no part in this row: run at one scale";
  PrepareDesktop();
  if (HasFatalFailure() || IsSkipped()) return;
  std::string err;
  ASSERT_TRUE(driver_->Launch(&err)) << err;
  if (await_ready_) AwaitReady();
}

void BehaviourTest::AwaitReady() {
  std::string err;
  ASSERT_TRUE(driver_->AwaitReady(&err)) << err;
}

void BehaviourTest::TearDown() {
  const std::string errors = driver_->ErrorOutput();
  if (!errors_expected_) {
    EXPECT_EQ(errors, expected_errors_) << "on " << driver_->Name()
                                        << " the program's standard error (a page: its "
                                           "console) in this row";
  } else if (HasFailure()) {
    std::cerr << "the program's standard error:\n" << errors << "\n";
  }
  std::string what;
  EXPECT_TRUE(driver_->EndAndCheckNothingLeft(&what)) << what;
}

void BehaviourTest::Press(char character) {
  std::string err;
  ASSERT_TRUE(driver_->Type(character, &err)) << err;
}

void BehaviourTest::Press(Key key) {
  std::string err;
  ASSERT_TRUE(driver_->Press(key, &err)) << err;
}

void BehaviourTest::MoveTo(int x, int y) {
  std::string err;
  EXPECT_TRUE(driver_->MoveTo(x, y, &err)) << err;
}

void BehaviourTest::Click() {
  std::string err;
  ASSERT_TRUE(driver_->Click(&err)) << err;
}

void BehaviourTest::DoubleClick() { TwoClicks(milliseconds(80)); }

void BehaviourTest::TwoClicks(milliseconds gap) {
  std::string err;
  ASSERT_TRUE(driver_->TwoClicks(gap, &err)) << err;
}

void BehaviourTest::PointerOut() {
  std::string err;
  ASSERT_TRUE(driver_->PointerOut(&err)) << err;
}

bool BehaviourTest::Quits(milliseconds timeout, std::string* how) {
  if (!driver_->WaitForEnd(timeout, how)) {
    ADD_FAILURE() << "the program still runs " << timeout.count() << " ms later";
    return false;
  }
  return true;
}

void BehaviourTest::ExpectQuits(milliseconds timeout) {
  std::string how;
  if (!Quits(timeout, &how)) return;
  EXPECT_EQ(how, kNormalEnd);
}

double BehaviourTest::SlidesPerSecondAfterAJumpTo(int x, int y) {
  PointerOut();
  MoveTo(x, y);
  WaitForChange();
  // Counted as the program puts its pictures up where the system counts them: captures miss
  // whole rounds of the 24 slides at the fastest pace, and give a lower bound only.
  if (driver_->PicturesPut() >= 0) {
    const int before = driver_->PicturesPut();
    const auto start = Clock::now();
    std::this_thread::sleep_for(milliseconds(2000));
    const int put = driver_->PicturesPut() - before;
    return put / std::chrono::duration<double>(Clock::now() - start).count();
  }
  return SlidesPerSecond(WatchTimed(milliseconds(2000)));
}

// How fast the program draws depends on the machine and its load (a frame at twice the scale
// under Wine takes some 7 to 10 ms on a busy machine): the top-left is judged against the
// bottom-right measured in the same run, where each cycle adds a count of 12.5 ms.
void BehaviourTest::ExpectPaceAtCorners() {
  const double bottom_right = SlidesPerSecondAfterAJumpTo(kBottomRightX, kBottomRightY);
  const double top_left = SlidesPerSecondAfterAJumpTo(1, 1);
  std::cout << "pace after a jump in on " << driver_->Name() << ": bottom-right " << bottom_right
            << " slides/s, top-left " << top_left << " slides/s\n";

  EXPECT_GE(bottom_right, 10) << "still far faster than the start-up second a slide";
  EXPECT_LE(bottom_right, MostSlidesPerSecondBottomRight() + 5);
  EXPECT_GE(top_left, 1.5 * bottom_right) << "a frame a cycle, without the count";

  // A cycle at the bottom-right lasts its count and a frame, and the top-left's pace says at
  // most how long a frame takes. Half the pace that gives is still far above what a pointer
  // read at the layout's size instead of the area's as drawn would set at scale 2: a count
  // four times as long, 50 ms.
  if (top_left > 0) {
    const double cycle = CountAt(kBottomRightX, kBottomRightY) / 1e6 + 1 / top_left;
    EXPECT_GE(bottom_right, 0.5 / cycle) << "the pointer's place read in the slide area as drawn";
  }
}

}  // namespace e2e
