/*
 * Judges each reported place against the single one last stored.
 */
#include "platform/events/pointer_moves.h"

namespace tovan {

void PointerMoves::RestsAt(std::optional<ScreenPlace> place) { known_ = place; }

bool PointerMoves::Moved(ScreenPlace place) {
  // An empty optional is unequal to every place.
  const bool moved = known_ != place;
  known_ = place;
  return moved;
}

}  // namespace tovan
