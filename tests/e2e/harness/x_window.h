#pragma once
// The player's window as other X clients see it: found by its process id among the windows
// the window manager manages, with its caption, size, place on the screen and focus.

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <string>

#include "harness/screen_rect.h"

namespace e2e {

// Waits until the window manager lists a client window of process `pid` (by _NET_WM_PID in
// _NET_CLIENT_LIST) and that window is viewable. False if none is within `timeout`.
bool WaitForClientWindow(Display* display, pid_t pid, std::chrono::milliseconds timeout, Window* window);

// What the window manager lists, for failure messages: each client window with its
// _NET_WM_PID and map state.
std::string DescribeClients(Display* display);

// True while the window exists and is viewable (mapped, and its frame too).
bool WindowViewable(Display* display, Window window);

// The caption as a pager reads it: _NET_WM_NAME (UTF-8), or WM_NAME (Latin-1). Empty when
// the property is missing.
std::string NetWmName(Display* display, Window window);
std::string WmName(Display* display, Window window);

// The client area (inside the frame) and the whole framed window, on the screen.
ScreenRect ClientArea(Display* display, Window window);
ScreenRect FrameArea(Display* display, Window window);

// True when the keyboard focus is on the window or one of its children.
bool HasFocus(Display* display, Window window);

// Asks the window manager to activate (raise and focus) the window, as a taskbar does.
void Activate(Display* display, Window window);

// Asks the window manager to minimise the window, as its frame's button does (ICCCM's
// WM_CHANGE_STATE, by XIconifyWindow). The window manager unmaps it; Activate() brings it back.
void Iconify(Display* display, Window window);

// Asks the window manager to move the window so that its client area's top-left corner lands
// on (x, y) of the screen, as a pager does (_NET_MOVERESIZE_WINDOW, static gravity). Parts
// may then lie off the screen.
void MoveClientAreaTo(Display* display, Window window, int x, int y);

// A plain window of the tests' own over a rectangle of the screen, above all others, as a
// popup or an on-screen display covers windows: override-redirect, so the window manager
// neither frames, moves nor focuses it, and the keyboard focus stays where it was. White,
// so that what shows through it is no slide and no black window either.
class Cover {
 public:
  Cover(Display* display, const ScreenRect& area);  // mapped; viewable once this returns
  ~Cover();                                         // Remove()
  Cover(const Cover&) = delete;
  Cover& operator=(const Cover&) = delete;

  bool viewable() const;
  // Unmaps and destroys it: the windows under it are exposed. Safe to call again.
  void Remove();

 private:
  Display* display_;
  Window window_ = None;
};

// A panel along the screen's bottom edge, `height` rows tall, as a desktop's task bar: a dock
// window that reserves those rows (_NET_WM_STRUT_PARTIAL), which the window manager then
// leaves out of the area where it places windows (_NET_WORKAREA). It stays while the
// connection does. False if the window manager did not take the rows off within 5 s.
bool AddBottomPanel(Display* display, int height);

// Asks the window manager to close the window, as its frame's close button or a taskbar
// does: _NET_CLOSE_WINDOW to the root. Openbox then sends the client WM_DELETE_WINDOW.
void CloseFromFrame(Display* display, Window window);

}  // namespace e2e
