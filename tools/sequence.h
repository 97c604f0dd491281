#pragma once
// The show: what each of the 24 slides adds to the engine. Slide n shows everything that
// slides 1..n added, with the crank at that row's angle, so played backward the show takes
// the engine apart again.

#include <array>
#include <bitset>

namespace tovan::render {

// Each step of the build, in the order the slides add them.
enum class Step {
  kPistonBlank,
  kCrownTurned,
  kRingGrooves,
  kTopRing,
  kSecondRing,
  kOilRing,
  kUpperStem,
  kLowerPiston,
  kYokeFrame,
  kPinAndRollers,
  kRearWeb,
  kFrontWeb,
  kMainBearings,
  kQuarterTurn,
  kHalfTurn,
  kThreeQuarterTurn,
  kFlywheel,
  kPulley,
  kLiner,
  kCylinder,
  kStuds,
  kTopHead,
  kTopPlug,
  kBottomHead,
};
constexpr int kStepCount = 24;
constexpr int kSlideCount = 24;

struct SlideRow {
  int slide;  // 1-based, as the files are numbered
  Step adds;
  double crank_degrees;  // 0: upper piston at top dead centre; turning advances it
  const char* caption;   // what the slide shows, for the README and messages
};

extern const std::array<SlideRow, kSlideCount> kSequence;

// The state of the build on one slide.
struct Assembly {
  std::bitset<kStepCount> done;
  double crank_degrees = 0;
  bool Has(Step s) const { return done.test(static_cast<int>(s)); }
};

// The build as slide `slide` (1..24) shows it.
Assembly AssemblyForSlide(int slide);

}  // namespace tovan::render
