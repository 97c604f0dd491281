#include "harness/x_input.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <thread>

#include "harness/x_window.h"

namespace e2e {
namespace {

constexpr unsigned int kLeftButton = 1;

// Long enough that press and release are two events any toolkit sees apart, short against
// every interval the tests care about.
constexpr auto kHoldTime = std::chrono::milliseconds(15);

void Key(Display* display, KeyCode code, bool down) {
  XTestFakeKeyEvent(display, code, down ? True : False, CurrentTime);
  XFlush(display);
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

void MovePointer(Display* display, Window window, int x, int y) {
  if (window != None) {
    const ScreenRect area = ClientArea(display, window);
    x += area.x;
    y += area.y;
  }
  XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
  XSync(display, False);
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
