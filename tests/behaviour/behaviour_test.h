#pragma once
// The fixture every end-to-end row runs on, whatever the system: the program started through
// the driver linked in (driver.h), what a viewer does and sees as short helpers (viewer.h),
// and one ending contract, checked by TearDown(): the program ends when a row says it should
// (Quits()), nothing of it is left running, and it wrote nothing on its standard error (a
// page: its console) beyond what the row said it expects.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "driver.h"
#include "reference_slides.h"
#include "viewer.h"

namespace e2e {

class BehaviourTest : public testing::Test, public Viewer {
 protected:
  BehaviourTest();
  void SetUp() override;     // Launch(), then AwaitReady() unless told not to
  void TearDown() override;  // the ending contract

  // For rows about the first moments (call it in the constructor): SetUp() then returns as
  // soon as the window is up.
  void SkipAwaitReady() { await_ready_ = false; }
  // For rows that the scale plays no part in (in the constructor): skipped in a run that is
  // there for another scale only.
  void AtOneScale() { at_one_scale_ = true; }
  // For rows that expect the program to write on its standard error: TearDown() then takes
  // whatever it wrote, and the row checks it; or, given `exactly`, checks that it wrote that.
  void ExpectErrorOutput() { errors_expected_ = true; }
  void ExpectErrorOutput(std::string exactly) { expected_errors_ = std::move(exactly); }
  // Waits until the show is past loading (what SetUp() does unless told not to).
  void AwaitReady();
  // Whatever a row must do before the program starts (put a panel on the desktop ...).
  virtual void PrepareDesktop() {}

  // What a viewer does, through the driver.
  void Press(char character) override;
  void Press(Key key);
  void MoveTo(int x, int y) override;
  void Click() override;
  void DoubleClick();  // two clicks 80 ms apart
  void TwoClicks(milliseconds gap);
  void PointerOut();

  // Near the bottom-right corner the show runs far slower than near the top-left, where the
  // count is near 0 and it runs as fast as the program draws; the pointer jumps in from
  // outside the window for each corner (pace.h).
  void ExpectPaceAtCorners();
  // Slides passed per second of a forward run, after the pointer came from outside the window
  // straight to (x, y) of the slide area and rested there, from the first change on (the new
  // pace applies from the next count).
  double SlidesPerSecondAfterAJumpTo(int x, int y);

  // That the program ends within `timeout` as a quit ends it (a test failure if not).
  void ExpectQuits(milliseconds timeout);
  // Waits up to `timeout` for the end, and says how it was (kNormalEnd or otherwise); false
  // (with a test failure) if it still runs.
  bool Quits(milliseconds timeout, std::string* how);

  Driver& driver() { return *driver_; }
  SlideWatcher& watcher() override { return driver_->watcher(); }

 private:
  std::unique_ptr<Driver> driver_;
  bool await_ready_ = true;
  bool at_one_scale_ = false;
  bool errors_expected_ = false;
  std::string expected_errors_;  // ExpectErrorOutput(exactly)
};

}  // namespace e2e
