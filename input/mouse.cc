// Mouse control. Speed mode (nm = 0): the pointer's position sets the pace. Scrub mode
// (nm = 1): every pointer move steps the show, forward unless the pointer went up.
// A click switches modes; a double click quits.
#include <cmath>
#include <string>

#include "app/tovan_kidney.h"

namespace tovan {
namespace {

constexpr float kSpeedFactor = 30;    // a 32-bit float, like the coordinates it multiplies
constexpr float kScrubCount = 10000;  // the pace of scrub mode: about 10 ms a cycle

// Doubles from here up round to infinity as 32-bit floats: halfway between the largest float
// (0x1.fffffep127) and 2^128.
constexpr double kFloatOverflow = 0x1.ffffffp127;

}  // namespace

void TovanKidney::Picture1_Click() {
  // Entering scrub mode saves the run state and changes nothing else, so the show runs on as
  // before until the pointer moves. Leaving it puts that run state back; l and k stay as
  // scrubbing left them.
  if (nm == 0) {
    n1 = n;
    mm1 = mm;
    m1 = m;
  }
  nm = (nm + 1) % 2;
  if (nm == 0) {
    n = n1;
    mm = mm1;
    m = m1;
  }
}

void TovanKidney::Picture1_DblClick() {
  Check(platform_.ClearWindow());
  platform_.EndProgram();
}

void TovanKidney::Picture1_MouseMove(int /*button*/, int /*shift*/, float X, float Y) {
  if (nm == 0) {
    // Formed in double, where the product of two floats and 30 is exact, then rounded once.
    // 0 along the top and left edges; about 12,739.7 at the bottom-right visible pixel.
    // Coordinates left of or above the area give k <= 0: a count of one step or none.
    const double product = static_cast<double>(X) * kSpeedFactor * static_cast<double>(Y);
    if (!(std::fabs(product) < kFloatOverflow)) {
      platform_.Fatal("Overflow: the pace " + std::to_string(X) + " x 30 x " + std::to_string(Y) +
                      " is not a finite 32-bit number");
    }
    k = static_cast<float>(product);
  } else {
    // Several moves within one pump leave only the last code: at most one step a cycle.
    k = kScrubCount;
    n = Y >= yyy ? 2 : -2;  // down or sideways: forward; up: back
    yyy = Y;
  }
}

}  // namespace tovan
