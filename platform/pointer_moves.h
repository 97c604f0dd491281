#pragma once
// Which pointer positions the show hears of as moves: only those where the pointer's place
// over the slide area changed.
//
// The window system reports the pointer's place when the window first meets it, also where
// the pointer rests and the window has opened (or moved) under it; whether that report comes
// before or after the show's start-up, which sets the pace afresh, depends on the window
// manager's timing. That first place is where the pointer was, not a move: heard as one, it
// would set the pace from the start on some desktops and not on others.

namespace tovan {

class PointerMoves {
 public:
  // The pointer reported at pixel (x, y) of the slide area (device pixels). True when that is
  // a move to report: a place other than the last one reported, and not the first place the
  // window system ever reported, which is only where the pointer was.
  bool Moved(int x, int y);

 private:
  bool known_ = false;  // a place has been reported
  int x_ = 0;
  int y_ = 0;
};

}  // namespace tovan
