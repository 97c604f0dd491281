#include "platform/window/library_environment.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/window/window_icon.h"

namespace tovan {
namespace {

// A table of compose sequences with none in it, for xkbcommon (Wayland) and Xlib (X11) alike.
// It is a file in this process's memory, named through /proc: xkbcommon maps the file it is
// given, which fails for an empty one (/dev/null too) with an error on standard error. The
// file stays open for the life of the process, as each new keymap reads it again.
std::string EmptyComposeTable() {
  const int fd = memfd_create("tovan-compose", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) return "/dev/null";
  if (write(fd, "\n", 1) != 1) {
    close(fd);
    return "/dev/null";
  }
  fcntl(fd, F_ADD_SEALS, F_SEAL_WRITE | F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL);
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  struct stat seen;
  if (stat(path.c_str(), &seen) != 0) {  // no /proc to name it through
    close(fd);
    return "/dev/null";
  }
  return path;
}

// True if libdbus can find the session's message bus without starting one: named in the
// environment, or the user's own socket at its usual place in the user's runtime directory
// (the same test libdbus makes before it would start one).
bool SessionBusKnown() {
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr) return true;
  const char* runtime_dir = std::getenv("XDG_RUNTIME_DIR");
  struct stat bus;
  return runtime_dir != nullptr && stat((std::string(runtime_dir) + "/bus").c_str(), &bus) == 0 &&
         S_ISSOCK(bus.st_mode) && bus.st_uid == getuid();
}

}  // namespace

void SetLibraryEnvironment() {
  // Every command is one plain key, on any layout; compose sequences make only characters
  // the show ignores. Reading the locale's table of them (thousands of sequences) would delay
  // the first slide, so the input method gets an empty one.
  setenv("XCOMPOSEFILE", EmptyComposeTable().c_str(), 1);
  // The window's class and app id name the desktop entry, as docks expect; a user's own stands.
  setenv("SDL_VIDEO_X11_WMCLASS", kDesktopId, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", kDesktopId, 0);
  // SDL asks for the session's message bus as it starts, for input methods and to keep the
  // screen saver off. Where the session has none, libdbus forks a helper, dbus-launch, to
  // look for one on the display or start one: the first slide comes later (after the fork,
  // every page the decoding writes faults once more) and, where the helper is installed, a
  // bus daemon is left running after the show. The show does without: its commands are plain
  // keys, and SDL keeps the screen saver off through the window system as well.
  if (!SessionBusKnown()) setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

}  // namespace tovan
