#pragma once
// What the screen should show: the player's own embedded slides, decoded by its own decoder
// and turned into pixels as JFIF defines it, so a faithful display matches them to a level
// or so of rounding.

#include <vector>

#include "harness/image.h"
#include "harness/slide_matcher.h"

namespace e2e {

// The 24 slides in order (index 0 is slide 1, slot 0), 1024 x 768 each. Decoded once.
const std::vector<Image>& ReferenceSlides();

// Identifies captures of the client area (1018 x 736) against ReferenceSlides().
const SlideMatcher& ReferenceMatcher();

// Slot arithmetic of the show: `slot` wrapped into 0 .. 23.
int Slot(int slot);

}  // namespace e2e
