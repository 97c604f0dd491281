#include "platform/x11/x11_errors.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace tovan {
namespace {

[[noreturn]] void EndWith(const char* message) {
  std::fprintf(stderr, "tovan: %s; the show ends\n", message);
  std::fflush(stderr);
  std::_Exit(EXIT_FAILURE);
}

// Xlib calls this when the connection to the X server breaks; it must not return. Either the
// server went away, or it closed this client's connection on another program's request
// (xkill): a server that still takes a new connection tells the two apart. Xlib's own words
// vary with how the loss shows, and some ("Resource temporarily unavailable") mislead.
// There is nothing left to release.
int ConnectionLost(Display* display) {
  char message[256];
  if (Display* probe = XOpenDisplay(XDisplayString(display))) {
    XCloseDisplay(probe);
    std::snprintf(message, sizeof message,
                  "the X server %s closed the connection (another program, such as xkill, asked it to)",
                  XDisplayString(display));
  } else {
    std::snprintf(message, sizeof message, "lost the connection to the X server %s", XDisplayString(display));
  }
  EndWith(message);
}

// Xlib calls this for a request the server refused. The show makes no request that can fail
// while its window stands (the few that may, it makes with a handler of their own in place),
// so a refusal means the window was taken away under it: destroyed by another program
// (xdotool windowclose), which Xlib would report as a failed request of some extension.
int RequestRefused(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow) EndWith("the window was destroyed by another program");
  char text[128];
  XGetErrorText(display, error->error_code, text, sizeof text);
  char message[256];
  std::snprintf(message, sizeof message, "the X server refused a request (%s, request %d.%d)", text,
                error->request_code, error->minor_code);
  EndWith(message);
}

}  // namespace

void ReportXErrorsInOwnWords() {
  XSetIOErrorHandler(ConnectionLost);
  XSetErrorHandler(RequestRefused);
}

}  // namespace tovan
