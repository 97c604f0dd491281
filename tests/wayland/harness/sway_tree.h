#pragma once
// A window as sway's tree (IPC get_tree) describes it. Places and sizes are in the layout's
// logical pixels, which an output at scale 2 shows with 2 x 2 device pixels each.

#include <string>

#include "harness/screen_rect.h"

namespace e2e {

struct SwayWindow {
  std::string title;  // the toplevel's title ("name")
  std::string app_id;
  int pid = 0;
  bool floating = false;
  bool focused = false;
  bool visible = false;
  ScreenRect frame;    // the container, title bar and border included ("rect")
  ScreenRect content;  // the client's own surface, on the layout

  // Whether the container's rect, the client's place in it and the border agree. For a
  // moment after a window maps, sway 1.7 shows a container with room for a title bar but the
  // client at its top (until its transaction times out, some 200 ms, when the client does not
  // answer the configure with a commit): input and drawing follow the settled state only.
  bool settled = false;
};

// The window of the program `pid` in the tree `tree_json`; false if it has none.
bool FindWindow(const std::string& tree_json, int pid, SwayWindow* window);

}  // namespace e2e
