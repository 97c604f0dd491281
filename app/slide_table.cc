// Loading: the slide table is filled from the holders in holder order, the first slide going
// on screen before the rest are taken.
#include "app/tovan_kidney.h"

namespace tovan {

void TovanKidney::LoadSlideTable() {
  Check(platform_.TakePicture(1, &pics[0]));
  Check(platform_.ShowPicture(pics[0]));
  for (int holder = 2; holder <= kSlideCount; ++holder) {
    Check(platform_.TakePicture(holder, &pics[holder - 1]));
    PumpEvents();
  }
}

}  // namespace tovan
