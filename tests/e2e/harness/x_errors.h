#pragma once
// Xlib's default error handler ends the program, which would turn a window that has just
// gone (the player quit while a test was looking at it) into a crash of the test itself.
// The harness installs its own handler, and code that expects a possible error traps it.

#include <X11/Xlib.h>

namespace e2e {

// Installs the harness's handler once per test program; X errors outside a trap are printed.
void InstallXErrorHandler();

// Collects the X errors of the requests made during its life (single-threaded use).
class XErrorTrap {
 public:
  explicit XErrorTrap(Display* display);  // syncs first, so older errors are not counted
  ~XErrorTrap();
  XErrorTrap(const XErrorTrap&) = delete;
  XErrorTrap& operator=(const XErrorTrap&) = delete;

  // Syncs with the server and tells whether any request since the trap was set failed.
  bool Failed();

 private:
  Display* display_;
  XErrorTrap* outer_;
};

}  // namespace e2e
