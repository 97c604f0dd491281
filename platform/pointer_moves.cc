#include "platform/pointer_moves.h"

namespace tovan {

void PointerMoves::RestsAt(int x, int y) {
  known_ = true;
  x_ = x;
  y_ = y;
}

bool PointerMoves::Moved(int x, int y) {
  const bool moved = !known_ || x != x_ || y != y_;
  RestsAt(x, y);
  return moved;
}

}  // namespace tovan
