#include "platform/window/program_end.h"

#include <cstdio>
#include <cstdlib>

namespace tovan {

void EndProgramNow() {
  // The process's end is what takes the window off the screen: the window system takes back
  // the window, its surface and the connection with the process. SDL's own teardown would
  // first make several round trips to the server that only put off what was asked for, and
  // would leave nothing behind that the process's end does not.
  std::fflush(nullptr);
  std::_Exit(EXIT_SUCCESS);
}

}  // namespace tovan
