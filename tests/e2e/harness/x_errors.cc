/*
 * Sends X errors to the trap that is active, or to stderr when there is none. The handler and the
 * traps share two globals, so nested traps must end in reverse order.
 */
#include "harness/x_errors.h"

#include <cstdio>

namespace e2e {
namespace {

XErrorTrap* active_trap = nullptr;
bool trapped_error = false;

int HandleXError(Display* display, XErrorEvent* error) {
  if (active_trap != nullptr) {
    trapped_error = true;
    return 0;
  }
  char text[256];
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "tovan e2e: X error %s (request %d.%d, resource 0x%lx)\n", text, error->request_code,
               error->minor_code, error->resourceid);
  return 0;
}

}  // namespace

void InstallXErrorHandler() { XSetErrorHandler(HandleXError); }

XErrorTrap::XErrorTrap(Display* display) : display_(display), outer_(active_trap) {
  InstallXErrorHandler();
  XSync(display_, False);
  active_trap = this;
  trapped_error = false;
}

XErrorTrap::~XErrorTrap() {
  // Errors arrive late: syncing while this trap is still active collects those of its own requests
  // before the outer trap takes over.
  XSync(display_, False);
  active_trap = outer_;
}

bool XErrorTrap::Failed() {
  XSync(display_, False);
  return trapped_error;
}

}  // namespace e2e
