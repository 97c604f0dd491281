/*
 * Finds another process's window over the tests' own X connection, reads its title, place, map
 * state and focus, and asks for changes to it. WaitForClientWindow supplies the window id that the
 * other calls take. Queries run under an XErrorTrap, because the window belongs to another program
 * and may vanish between two requests. Activate and Iconify act directly when no window manager
 * runs; otherwise requests travel as client messages to the root, the only route MoveClientAreaTo
 * and CloseFromFrame have. Cover and AddBottomPanel add windows of the tests' own, which live on
 * the connection that made them.
 */
#include "harness/x_window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <initializer_list>
#include <vector>

#include "harness/wait_until.h"
#include "harness/window_manager_probe.h"
#include "harness/x_errors.h"
#include "harness/x_properties.h"

namespace e2e {
namespace {

// The EWMH source indication for requests from pagers and taskbars, which window managers
// obey without focus-stealing checks.
constexpr long kSourcePager = 2;

// Makes one pass, without waiting, and takes the first listed window whose _NET_WM_PID equals
// `pid`. Windows without that property are passed over.
bool FindClient(Display* display, pid_t pid, Window* window) {
  XErrorTrap trap(display);  // a listed window may be destroyed while we look at it
  std::vector<Window> clients;
  if (!ReadWindowListProperty(display, DefaultRootWindow(display), "_NET_CLIENT_LIST", &clients)) {
    // No window manager lists them: the programs' windows are the root's own children.
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    // The root's children stand in for the list only when no window manager runs. With one
    // running, a missing list counts as "not found", so that a frame or helper window is not taken
    // for a client.
    if (WindowManagerRunning(display) ||
        XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
      return false;
    }
    clients.assign(children, children + count);
    if (children != nullptr) XFree(children);
  }
  for (Window client : clients) {
    unsigned long client_pid = 0;
    if (ReadCardinalProperty(display, client, "_NET_WM_PID", &client_pid) &&
        client_pid == static_cast<unsigned long>(pid)) {
      *window = client;
      // An X error during the pass makes the match doubtful, so it counts as not found, although
      // *window is already set; WaitForClientWindow then tries again.
      return !trap.Failed();
    }
  }
  return false;
}

// `data` may hold at most five values, the size of data.l in format 32. Those not given stay 0,
// since the event starts zeroed.
void SendToRoot(Display* display, Window window, const char* message, std::initializer_list<long> data) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = AtomNamed(display, message);
  event.xclient.format = 32;
  int i = 0;
  for (long value : data) event.xclient.data.l[i++] = value;
  // Window managers select these two masks on the root, so the event reaches them there, not the
  // client named in the event.
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(display);
}

}  // namespace

bool WaitForClientWindow(Display* display, pid_t pid, std::chrono::milliseconds timeout, Window* window) {
  // The order matters: FindClient fills *window, and only then can its map state be asked for.
  return WaitUntil(timeout, [&] { return FindClient(display, pid, window) && WindowViewable(display, *window); });
}

// A list that is absent and a list that is empty read differently: "no _NET_CLIENT_LIST" against
// "0 client window(s):". A window without a process id shows "pid ?".
std::string DescribeClients(Display* display) {
  XErrorTrap trap(display);
  std::vector<Window> clients;
  if (!ReadWindowListProperty(display, DefaultRootWindow(display), "_NET_CLIENT_LIST", &clients)) {
    return "no _NET_CLIENT_LIST";
  }
  std::string text = std::to_string(clients.size()) + " client window(s):";
  for (Window client : clients) {
    unsigned long pid = 0;
    const bool has_pid = ReadCardinalProperty(display, client, "_NET_WM_PID", &pid);
    text += " window " + std::to_string(client) + " pid " + (has_pid ? std::to_string(pid) : "?") +
            (WindowViewable(display, client) ? " viewable;" : " not viewable;");
  }
  return text;
}

bool WindowViewable(Display* display, Window window) {
  XErrorTrap trap(display);
  XWindowAttributes attributes{};
  const bool got = XGetWindowAttributes(display, window, &attributes) != 0;
  // IsViewable needs each ancestor mapped too; a mapped window inside an unmapped frame is
  // IsUnviewable and gives false.
  return !trap.Failed() && got && attributes.map_state == IsViewable;
}

std::string NetWmName(Display* display, Window window) {
  XErrorTrap trap(display);
  std::string name;
  ReadTextProperty(display, window, "_NET_WM_NAME", "UTF8_STRING", &name);
  return name;
}

std::string WmName(Display* display, Window window) {
  XErrorTrap trap(display);
  std::string name;
  ReadTextProperty(display, window, "WM_NAME", "STRING", &name);
  return name;
}

// The attributes' own x and y are relative to the parent, which may be a frame, so the position
// comes from translating the window's (0, 0) to the root. A window that is gone yields a size of 0
// x 0.
ScreenRect ClientArea(Display* display, Window window) {
  XErrorTrap trap(display);
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, window, &attributes);
  ScreenRect area{0, 0, attributes.width, attributes.height};
  Window child = 0;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &area.x, &area.y, &child);
  return area;
}

ScreenRect FrameArea(Display* display, Window window) {
  // The frame is the window manager's ancestor of the client that is a child of the root.
  XErrorTrap trap(display);
  Window frame = window;
  for (;;) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, frame, &root, &parent, &children, &count)) break;
    if (children != nullptr) XFree(children);
    // Without a frame the window is itself a child of the root, so the first round stops here and
    // the result equals ClientArea(window). A parent of 0 means the walk began at the root.
    if (parent == root || parent == 0) break;
    frame = parent;
  }
  return ClientArea(display, frame);
}

bool HasFocus(Display* display, Window window) {
  XErrorTrap trap(display);
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  // Climbs from the focused window towards the root, so focus on a nested child counts as well.
  // None and PointerRoot are special values, not windows that could be queried.
  while (focus != None && focus != PointerRoot) {
    if (focus == window) return true;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, focus, &root, &parent, &children, &count)) return false;
    if (children != nullptr) XFree(children);
    if (parent == root) return false;
    focus = parent;
  }
  return false;
}

void Activate(Display* display, Window window) {
  if (!WindowManagerRunning(display)) {  // what a window manager would do when asked
    // Mapping comes before focusing because the server refuses focus to a window that is not
    // viewable (BadMatch).
    XMapRaised(display, window);
    XSync(display, False);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XFlush(display);
    return;
  }
  SendToRoot(display, window, "_NET_ACTIVE_WINDOW", {kSourcePager, CurrentTime});
}

void Iconify(Display* display, Window window) {
  if (!WindowManagerRunning(display)) {  // a window manager unmaps the window it iconifies
    XUnmapWindow(display, window);
    XFlush(display);
    return;
  }
  XIconifyWindow(display, window, DefaultScreen(display));
  XFlush(display);
}

void MoveClientAreaTo(Display* display, Window window, int x, int y) {
  // data.l[0]: the gravity in bits 0-7, "x and y given" in bits 8 and 9, the source in 12-15.
  constexpr long kMoveFlags = StaticGravity | (1L << 8) | (1L << 9) | (kSourcePager << 12);
  // The flags come to 10 + 256 + 512 + 8192 = 8970. Bits 10 and 11, "width and height given", stay
  // clear, so the two trailing zeros do not resize the window.
  SendToRoot(display, window, "_NET_MOVERESIZE_WINDOW", {kMoveFlags, x, y, 0, 0});
}

Cover::Cover(Display* display, const ScreenRect& area) : display_(display) {
  const int screen = DefaultScreen(display);
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixel = WhitePixel(display, screen);
  window_ = XCreateWindow(display, RootWindow(display, screen), area.x, area.y, static_cast<unsigned int>(area.width),
                          static_cast<unsigned int>(area.height), 0, CopyFromParent, InputOutput, CopyFromParent,
                          CWOverrideRedirect | CWBackPixel, &attributes);
  XMapRaised(display, window_);
  XSync(display, False);
  WaitUntil(std::chrono::seconds(5), [&] { return viewable(); });
}

Cover::~Cover() { Remove(); }

// Asks the server each time, so it also notices a window that was unmapped or destroyed by other
// means.
bool Cover::viewable() const { return window_ != None && WindowViewable(display_, window_); }

// Needs the connection still open, so a Cover must go before its XServer is stopped. The sync
// means the server has handled the destruction when this returns.
void Cover::Remove() {
  if (window_ == None) return;
  XDestroyWindow(display_, window_);
  XSync(display_, False);
  window_ = None;
}

// The type, struts and size hints are set before the window is mapped, so the window manager finds
// them when it first handles the panel. Success is then judged by what the server reports.
bool AddBottomPanel(Display* display, int height) {
  const int screen = DefaultScreen(display);
  const Window root = RootWindow(display, screen);
  const int width = DisplayWidth(display, screen);
  const int top = DisplayHeight(display, screen) - height;
  XSetWindowAttributes attributes{};
  attributes.background_pixel = WhitePixel(display, screen);
  const Window panel =
      XCreateWindow(display, root, 0, top, static_cast<unsigned int>(width), static_cast<unsigned int>(height), 0,
                    CopyFromParent, InputOutput, CopyFromParent, CWBackPixel, &attributes);
  const Atom dock = AtomNamed(display, "_NET_WM_WINDOW_TYPE_DOCK");
  XChangeProperty(display, panel, AtomNamed(display, "_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&dock), 1);
  // left, right, top, bottom; then each side's start and end along it.
  const long strut[12] = {0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, width - 1};
  // With a 1280 x 1024 screen and height 40, top is 984, the bottom strut is 40 and it spans
  // columns 0 to 1279. Xlib takes format 32 data as an array of long, even where long has 64 bits.
  XChangeProperty(display, panel, AtomNamed(display, "_NET_WM_STRUT_PARTIAL"), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(strut), 12);
  // The older property holds just the first four values, for window managers that do not read the
  // partial one.
  XChangeProperty(display, panel, AtomNamed(display, "_NET_WM_STRUT"), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(strut), 4);
  // Placed where it asks to be, as a panel is, not where the window manager would put a window.
  XSizeHints place{};
  place.flags = USPosition | PPosition | PMinSize | PMaxSize;
  place.x = 0;
  place.y = top;
  place.min_width = place.max_width = width;
  place.min_height = place.max_height = height;
  XSetWMNormalHints(display, panel, &place);
  XMapWindow(display, panel);
  XSync(display, False);
  return WaitUntil(std::chrono::seconds(5), [&] {
    int x = 0, y = 0;
    Window child = None;
    // Both conditions must hold in the same poll: the panel sits at (0, top), and the work area
    // ends above it.
    if (!XTranslateCoordinates(display, panel, root, 0, 0, &x, &y, &child) || x != 0 || y != top) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool reserved = false;
    if (XGetWindowProperty(display, root, AtomNamed(display, "_NET_WORKAREA"), 0, 4, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        type == XA_CARDINAL && format == 32 && count == 4) {
      const long* area = reinterpret_cast<const long*>(data);
      // The first four values are the first desktop's x, y, width and height. In the example, 0 +
      // 1024 <= 984 fails until the rows are taken off, then 0 + 984 <= 984 holds.
      reserved = area[1] + area[3] <= top;
    }
    if (data != nullptr) XFree(data);
    return reserved;
  });
}

void CloseFromFrame(Display* display, Window window) {
  // This message carries the time first and the source second, the reverse of _NET_ACTIVE_WINDOW.
  SendToRoot(display, window, "_NET_CLOSE_WINDOW", {CurrentTime, kSourcePager});
}

}  // namespace e2e
