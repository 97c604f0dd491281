/*
 * Sends fake key, button and motion events through XTest and syncs, so that the server has handled
 * them on return. Single events are held for a moment between press and release, while bursts are
 * queued without a pause. Pointer moves are also checked: window coordinates are turned into
 * screen coordinates with ClientArea(), and the pointer is then polled until it is where it was
 * sent.
 */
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

// Flushes at once, so that a sleep after the press really separates it from the release; otherwise
// both could wait in Xlib's buffer and leave together.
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
  // A window that has gone makes the query fail; the trap keeps that error off stderr.
  XErrorTrap trap(display);
  XQueryPointer(display, window, &root, &child, &place.screen_x, &place.screen_y, &place.window_x, &place.window_y,
                &buttons);
  return place;
}

bool PointerInside(Display* display, Window window) {
  const PointerPlace place = QueryPointer(display, window);
  const ScreenRect area = ClientArea(display, window);
  return place.window_x >= 0 && place.window_y >= 0 && place.window_x < area.width && place.window_y < area.height;
}

// Sends one move and waits until the server has applied it.
bool WarpAndWait(Display* display, int screen_x, int screen_y) {
  XTestFakeMotionEvent(display, DefaultScreen(display), screen_x, screen_y, CurrentTime);
  XSync(display, False);
  // XSync() returns once the request is handled, even if a grab still holds the move back, so the
  // position itself is polled.
  return WaitUntil(kPointerTimeout, [&] {
    const PointerPlace place = QueryPointer(display, DefaultRootWindow(display));
    return place.screen_x == screen_x && place.screen_y == screen_y;
  });
}

// The wait is for a screen position, the check after it for a window position; they disagree if
// the window moved in between. With the client area at (100, 50), pixel (10, 20) is screen (110,
// 70). If the window has moved to x 105, the query gives 5 instead of 10, and the next attempt
// reads the area again and aims at 115.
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

// The key that types a printable ASCII character, and whether Shift must be held for it.
struct CharacterKey {
  KeyCode code = 0;  // 0: no key types it
  bool shifted = false;
};

CharacterKey KeyFor(Display* display, char character) {
  // Printable ASCII characters are their own Latin-1 keysyms.
  const KeySym keysym = static_cast<unsigned char>(character);
  CharacterKey key{XKeysymToKeycode(display, keysym), false};
  if (key.code == 0) return key;
  // The keycode lookup finds a key that has the keysym at any level, so the level is checked here.
  // For '+' on a US map, level 0 is '=' and level 1 is '+', so Shift is needed. A character found
  // at neither level counts as having no key.
  if (XkbKeycodeToKeysym(display, key.code, 0, 0) != keysym) {
    if (XkbKeycodeToKeysym(display, key.code, 0, 1) != keysym) return CharacterKey{};
    key.shifted = true;
  }
  return key;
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
  const CharacterKey key = KeyFor(display, character);
  if (key.code == 0) return false;
  const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
  // Shift goes down before the key and up after it, so that it is in force when the key is
  // pressed.
  if (key.shifted) Key(display, shift, true);
  Key(display, key.code, true);
  std::this_thread::sleep_for(kHoldTime);
  Key(display, key.code, false);
  if (key.shifted) Key(display, shift, false);
  XSync(display, False);
  return true;
}

bool TypeBurst(Display* display, const std::string& characters) {
  // All keys are looked up before the first event, so a character without a key cannot leave a
  // burst half typed.
  std::vector<CharacterKey> keys;
  for (char c : characters) {
    keys.push_back(KeyFor(display, c));
    if (keys.back().code == 0) return false;
  }
  const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
  for (const CharacterKey& key : keys) {
    if (key.shifted) XTestFakeKeyEvent(display, shift, True, CurrentTime);
    // Not sent with Key(), which would flush each event: these gather in Xlib's buffer and the
    // final sync pushes out the rest.
    XTestFakeKeyEvent(display, key.code, True, CurrentTime);
    XTestFakeKeyEvent(display, key.code, False, CurrentTime);
    if (key.shifted) XTestFakeKeyEvent(display, shift, False, CurrentTime);
  }
  XSync(display, False);
  return true;
}

bool MoveBurst(Display* display, Window window, const std::vector<Point>& points) {
  // The wait below reads points.back(), which an empty vector does not have.
  if (points.empty()) return true;
  // Read once for the whole burst: if the window moves meanwhile, the last point is missed and the
  // wait ends in false.
  const ScreenRect area = ClientArea(display, window);
  for (const Point& p : points) {
    XTestFakeMotionEvent(display, DefaultScreen(display), area.x + p.x, area.y + p.y, CurrentTime);
  }
  XSync(display, False);
  return WaitUntil(kPointerTimeout, [&] {
    const PointerPlace place = QueryPointer(display, window);
    return place.window_x == points.back().x && place.window_y == points.back().y;
  });
}

// Only the key is looked up, not the level: a keysym that needs Shift, such as XK_plus on a US
// map, would arrive as the unshifted one.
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
  return MovePointerInWindow(display, window, x, y);
}

bool CrossIntoWindow(Display* display, Window window, int y, const std::vector<Point>& points) {
  if (PointerInside(display, window)) return false;
  const ScreenRect area = ClientArea(display, window);
  // Needs a screen column left of the client area. With the area at (100, 50) and `y` 20, the
  // pointer first rests at (99, 70), and the first point of the path takes it to (100, 70), across
  // the edge.
  if (!WarpAndWait(display, area.x - 1, area.y + y)) return false;
  std::vector<Point> path{{0, y}};
  path.insert(path.end(), points.begin(), points.end());
  return MoveBurst(display, window, path);
}

void ClickLeft(Display* display) {
  XTestFakeButtonEvent(display, kLeftButton, True, CurrentTime);
  XFlush(display);
  std::this_thread::sleep_for(kHoldTime);
  XTestFakeButtonEvent(display, kLeftButton, False, CurrentTime);
  XSync(display, False);
}

void ClickTwice(Display* display, std::chrono::milliseconds gap) {
  // Counted from before the first press, so the hold time is part of the gap: of 100 ms, about 85
  // are left to sleep. A gap shorter than the hold time makes the second click follow at once.
  const auto second = std::chrono::steady_clock::now() + gap;
  ClickLeft(display);
  std::this_thread::sleep_until(second);
  ClickLeft(display);
}

}  // namespace e2e
