/*
 * Tells real pointer moves from the first and repeated reports.
 */
#include "platform/pointer_moves.h"

namespace tovan {

bool PointerMoves::Moved(int x, int y) {
  const bool moved = known_ && (x != x_ || y != y_);
  known_ = true;
  x_ = x;
  y_ = y;
  return moved;
}

}  // namespace tovan
