#pragma once
// Which pointer positions the show hears of as moves: only those where the pointer's place on
// the screen changed.
//
// The window system reports the pointer's place when the window first meets it, also where
// the pointer rests and the window has opened (or moved) under it; whether that report comes
// before or after the show's start-up, which sets the pace afresh, depends on the window
// manager's timing. Such a report is where the pointer already was, not a move: heard as one,
// it would set the pace from the start on some desktops and not on others. So places are
// compared on the screen, not in the window, and the platform tells where the pointer rests
// whenever the window appears or moves.

namespace tovan {

class PointerMoves {
 public:
  // The pointer is at screen pixel (x, y) while the window appears or moves: not a move.
  void RestsAt(int x, int y);

  // The pointer reported at screen pixel (x, y). True when that is a move to report: a place
  // other than the last one known (any place, when none is known yet).
  bool Moved(int x, int y);

 private:
  bool known_ = false;  // a place is known
  int x_ = 0;
  int y_ = 0;
};

}  // namespace tovan
