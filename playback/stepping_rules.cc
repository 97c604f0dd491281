// The stepping rules: every move of the slide position happens here, once at the top of each
// cycle, in this order; each rule sees what the rules before it left. The dividends of the
// remainders are never negative, because m + mm <= 1.
#include "app/tovan_kidney.h"

namespace tovan {

void TovanKidney::ApplySteppingRules() {
  // Run backward: one slide back now, another in rule 6.
  if (n == -1) {
    l = (l + 23) % 24;
    mm = 0;
    m = 1;
    n = 1;
  }
  // Run forward: one slide on now, another in rule 5.
  if (n == 3) {
    l = (l + 1) % 24;
    m = 0;
    mm = 1;
    n = 1;
  }
  // Step back, or halt: after a run command the m or mm term cancels the step, so the show
  // halts on the slide on screen.
  if (n == -2) {
    l = (l + 23 + m + mm) % 24;
    mm = 0;
    m = 0;
    n = 0;
  }
  // Step forward, or halt.
  if (n == 2) {
    l = (l + 1 - m - mm) % 24;
    mm = 0;
    m = 0;
    n = 0;
  }
  // Running forward (n is 1 here, or 0 when stopped).
  if (n != 0 && m == 0) l = (l + n) % 24;
  // Running backward.
  if (m == 1) l = (l + 23) % 24;
}

}  // namespace tovan
