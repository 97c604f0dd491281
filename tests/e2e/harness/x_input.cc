#include "harness/x_input.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <thread>

#include "harness/wait_until.h"
#include "harness/x_errors.h"
#include "harness/x_window.h"

namespace e2e {
namespace {

constexpr unsigned int kLeftButton = 1;

// Long enough that press and release are two events any toolkit sees apart, short against
// every interval the tests care about.
constexpr auto kHoldTime = std::chrono::milliseconds(15);

// How long the server may hold pointer events back on a busy machine.
constexpr auto kPointerTimeout = std::chrono::milliseconds(5000);

void Key(Display* display, KeyCode code, bool down) {
  XTestFakeKeyEvent(display, code, down ? True : False, CurrentTime);
  XFlush(display);
}

struct PointerPlace {
  int screen_x = 0;
  int screen_y = 0;
  int window_x = 0;  // relative to the window asked about
  int window_y = 0;
};

PointerPlace QueryPointer(Display* display, Window window) {
  PointerPlace place;
  Window root = 0;
  Window child = 0;
  unsigned int buttons = 0;
  XErrorTrap trap(display);
  XQueryPointer(display, window, &root, &child, &place.screen_x, &place.screen_y, &place.window_x,
                &place.window_y, &buttons);
  return place;
}

bool PointerInside(Display* display, Window window) {
  const PointerPlace place = QueryPointer(display, window);
  const ScreenRect area = ClientArea(display, window);
  return place.window_x >= 0 && place.window_y >= 0 && place.window_x < area.width &&
         place.window_y < area.height;
}

// Sends one move and waits until the server has applied it.
bool WarpAndWait(Display* display, int screen_x, int screen_y) {
  XTestFakeMotionEvent(display, DefaultScreen(display), screen_x, screen_y, CurrentTime);
  XSync(display, False);
  return WaitUntil(kPointerTimeout, [&] {
    const PointerPlace place = QueryPointer(display, DefaultRootWindow(display));
    return place.screen_x == screen_x && place.screen_y == screen_y;
  });
}

bool MovePointerInWindow(Display* display, Window window, int x, int y) {
  constexpr int kAttempts = 3;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const ScreenRect area = ClientArea(display, window);
    if (!WarpAndWait(display, area.x + x, area.y + y)) return false;
    const PointerPlace place = QueryPointer(display, window);
    if (place.window_x == x && place.window_y == y) return true;
  }
  return false;
}

}  // namespace

bool HasXTest(Display* display) {
  int event_base = 0;
  int error_base = 0;
  int major = 0;
  int minor = 0;
  return XTestQueryExtension(display, &event_base, &error_base, &major, &minor) != 0;
}

bool TypeCharacter(Display* display, char character) {
  // Printable ASCII characters are their own Latin-1 keysyms.
  const KeySym keysym = static_cast<unsigned char>(character);
  const KeyCode code = XKeysymToKeycode(display, keysym);
  if (code == 0) return false;
  bool shifted = false;
  if (XkbKeycodeToKeysym(display, code, 0, 0) != keysym) {
    if (XkbKeycodeToKeysym(display, code, 0, 1) != keysym) return false;
    shifted = true;
  }
  const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
  if (shifted) Key(display, shift, true);
  Key(display, code, true);
  std::this_thread::sleep_for(kHoldTime);
  Key(display, code, false);
  if (shifted) Key(display, shift, false);
  XSync(display, False);
  return true;
}

bool TapKey(Display* display, KeySym keysym) {
  const KeyCode code = XKeysymToKeycode(display, keysym);
  if (code == 0) return false;
  Key(display, code, true);
  std::this_thread::sleep_for(kHoldTime);
  Key(display, code, false);
  XSync(display, False);
  return true;
}

bool MovePointer(Display* display, Window window, int x, int y) {
  if (window == None) return WarpAndWait(display, x, y);
  if (!PointerInside(display, window) && !MovePointerInWindow(display, window, x > 0 ? x - 1 : x + 1, y)) {
    return false;
  }
  return MovePointerInWindow(display, window, x, y);
}

void ClickLeft(Display* display) {
  XTestFakeButtonEvent(display, kLeftButton, True, CurrentTime);
  XFlush(display);
  std::this_thread::sleep_for(kHoldTime);
  XTestFakeButtonEvent(display, kLeftButton, False, CurrentTime);
  XSync(display, False);
}

void ClickTwice(Display* display, std::chrono::milliseconds gap) {
  const auto second = std::chrono::steady_clock::now() + gap;
  ClickLeft(display);
  std::this_thread::sleep_until(second);
  ClickLeft(display);
}

}  // namespace e2e
