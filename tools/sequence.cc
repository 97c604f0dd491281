/*
 * Holds the show as one table and replays it to get the state of the build on a given slide. A
 * slide stores only what it adds and its crank angle; the rest follows from the rows before it.
 * Slide 14, for example, has the first 14 steps done and the crank at 120 degrees.
 */
#include "tools/sequence.h"

namespace tovan::render {

// The build runs at a crank angle of 30 degrees, where the pin sits visibly off the middle
// of the yoke's slot; three quarter turns then show the yoke carrying the pistons.
const std::array<SlideRow, kSlideCount> kSequence = {{
    // slide, adds, crank angle, caption
    {1, Step::kPistonBlank, 30, "Piston blank: an aluminium slug turned to the 100 mm bore"},
    {2, Step::kCrownTurned, 30, "Crown dished and its edge rounded; skirt bored hollow"},
    {3, Step::kRingGrooves, 30, "Ring grooves cut: two compression grooves, one oil groove"},
    {4, Step::kTopRing, 30, "Top compression ring fitted (its gap towards us)"},
    {5, Step::kSecondRing, 30, "Second compression ring fitted"},
    {6, Step::kOilRing, 30, "Oil control ring fitted: two rails with a drain channel"},
    {7, Step::kUpperStem, 30, "Stem fixed under the piston: the upper half of the yoke"},
    {8, Step::kLowerPiston, 30, "Second piston with its stem, crown down, on the same axis"},
    {9, Step::kYokeFrame, 30, "Yoke frame joins the stems; its slot runs across the axis"},
    {10, Step::kPinAndRollers, 30, "Crank pin with two bronze rollers, running in the slot"},
    {11, Step::kRearWeb, 30, "Rear web with counterweight, and the rear main journal"},
    {12, Step::kFrontWeb, 30, "Front web and front main journal: the crankshaft, 19 mm throw"},
    {13, Step::kMainBearings, 30, "Ball bearings on both main journals"},
    {14, Step::kQuarterTurn, 120, "Crank turned a quarter: the yoke carries both pistons down"},
    {15, Step::kHalfTurn, 210, "Half a turn on: upper piston near bottom dead centre"},
    {16, Step::kThreeQuarterTurn, 300, "Another quarter: straight-line strokes, no connecting rods"},
    {17, Step::kFlywheel, 300, "Flywheel keyed on the rear shaft end"},
    {18, Step::kPulley, 300, "Drive pulley keyed on the front shaft end"},
    {19, Step::kLiner, 300, "Cylinder liner: the steel sleeve both pistons run in"},
    {20, Step::kCylinder, 300, "Cylinder around them: finned barrel with bearing housings"},
    {21, Step::kStuds, 300, "Head studs in both flanges"},
    {22, Step::kTopHead, 300, "Upper head fitted and its nuts run down"},
    {23, Step::kTopPlug, 300, "Spark plug in the upper head"},
    {24, Step::kBottomHead, 300, "Lower head with its plug: the closed cylinder"},
}};

// Rows must stay in ascending slide order, because the loop stops at the first one past `slide`. A
// number below 1 gives an empty build at angle 0, and one above 24 gives the same as slide 24.
Assembly AssemblyForSlide(int slide) {
  Assembly a;
  for (const SlideRow& row : kSequence) {
    if (row.slide > slide) break;
    // The quarter-turn steps set a bit like the others, though what they change is the angle. A
    // new Step needs kStepCount raised too, as set() throws for a position outside the bitset.
    a.done.set(static_cast<int>(row.adds));
    // Angles replace one another rather than add up: slide 15 ends at 210, not 30 + 120 + 210.
    a.crank_degrees = row.crank_degrees;
  }
  return a;
}

}  // namespace tovan::render
