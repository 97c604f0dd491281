/*
 * Checks a window manager in two ways: by the properties with which it announces itself, and by
 * mapping a probe window and polling the client list until the probe appears there.
 */
#include "harness/window_manager_probe.h"

#include <algorithm>
#include <vector>

#include "harness/wait_until.h"
#include "harness/x_errors.h"
#include "harness/x_properties.h"

namespace e2e {
namespace {

// A map request the window manager dropped is not answered later: ask again this often.
constexpr auto kRemapInterval = std::chrono::milliseconds(250);

bool Listed(Display* display, Window window) {
  XErrorTrap trap(display);
  std::vector<Window> clients;
  ReadWindowListProperty(display, DefaultRootWindow(display), "_NET_CLIENT_LIST", &clients);
  return std::find(clients.begin(), clients.end(), window) != clients.end();
}

}  // namespace

bool WaitUntilManaging(Display* display, std::chrono::milliseconds timeout) {
  const Window probe = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 16, 16, 0, 0, 0);
  XStoreName(display, probe, "tovan e2e window manager probe");
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  bool managed = false;
  while (!managed && std::chrono::steady_clock::now() < deadline) {
    // Mapping a window that is already mapped does nothing, so it is unmapped first to make each
    // round a fresh request.
    XUnmapWindow(display, probe);
    XMapWindow(display, probe);
    XSync(display, False);
    managed = WaitUntil(kRemapInterval, [&] { return Listed(display, probe); });
  }
  XDestroyWindow(display, probe);
  XSync(display, False);
  // Waits until the list has dropped the probe, so that a later reader does not find it there;
  // this wait has a `timeout` of its own.
  return managed && WaitUntil(timeout, [&] { return !Listed(display, probe); });
}

bool WindowManagerRunning(Display* display) {
  XErrorTrap trap(display);
  Window check = 0;
  if (!ReadWindowProperty(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", &check)) {
    return false;
  }
  Window self = 0;
  // The root property can outlive its window manager: reading from a check window that is gone
  // fails, and an unrelated window with that id does not name itself.
  return ReadWindowProperty(display, check, "_NET_SUPPORTING_WM_CHECK", &self) && self == check && !trap.Failed();
}

}  // namespace e2e
