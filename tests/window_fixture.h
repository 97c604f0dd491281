#pragma once
// The main window on the fake platform, with helpers that read as what a viewer does.

#include <gtest/gtest.h>

#include "app/tovan_kidney.h"
#include "tests/fake_platform.h"

namespace tovan {

class WindowTest : public ::testing::Test {
 protected:
  // Input, handed out by the next pump.
  void Press(char16_t key) { fake.Queue(KeyEvent(key)); }
  void Type(const std::u16string& keys) {
    for (char16_t key : keys) Press(key);
  }
  void MoveTo(float x, float y) { fake.Queue(MoveEvent(x, y)); }
  void Click() { fake.Queue(ClickEvent()); }

  // Loading and start-up, as the first activation does them. The counts that follow are kept
  // short: how long a cycle lasts is not what these tests look at.
  void StartShow(float pace = 0) {
    window.LoadSlideTable();
    window.StartUp();
    window.k = pace;
  }
  // Handles what is queued, as the pump at the end of a count does.
  void Pump() { window.PumpEvents(); }
  void RunCycles(int cycles) {
    for (int i = 0; i < cycles; ++i) window.RunCycle();
  }
  // The slot of the slide on screen.
  int Shown() const { return fake.shown_holders().empty() ? -1 : fake.shown_holders().back() - 1; }

  FakePlatform fake;
  TovanKidney window{fake};
};

}  // namespace tovan
