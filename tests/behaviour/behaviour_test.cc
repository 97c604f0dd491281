#include "behaviour_test.h"

#include <iostream>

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
    EXPECT_EQ(errors, "") << "on " << driver_->Name() << " the program should say nothing on its standard error "
                                                         "(a page: its console) in this row";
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
  if (Quits(timeout, &how)) EXPECT_EQ(how, kNormalEnd);
}

}  // namespace e2e
