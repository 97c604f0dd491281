#pragma once
// Which of the window system's reports of the pointer the show hears of as moves: those that
// put the pointer at another place on the screen than where it was last known to be.
//
// Places are compared on the screen, not in the window: a window that opens, moves or is
// restored under a resting pointer changes where the pointer is in the window, but the pointer
// has not moved, and the pace it set (or the start-up pace) stays. A pointer that comes into the
// window in one jump (a tablet, a touch screen, a remote desktop, a warp) is a move from its
// very first report, wherever the window is.

#include <optional>

namespace tovan {

// A pixel of the screen (the window system's whole desktop), in device pixels.
struct ScreenPlace {
  int x = 0;
  int y = 0;
  friend bool operator==(const ScreenPlace&, const ScreenPlace&) = default;
};

class PointerMoves {
 public:
  // Where the pointer is while the window appears, moves or is restored, or as it leaves the
  // window: a place it is known to be at, not a move. Nothing when the window system cannot say.
  void RestsAt(std::optional<ScreenPlace> place);

  // The window system reports the pointer at `place`. True when that is a move: no place was
  // known, or the known one is another. Either way `place` is known from now on.
  bool Moved(ScreenPlace place);

 private:
  std::optional<ScreenPlace> known_;
};

}  // namespace tovan
