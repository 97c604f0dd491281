#pragma once
// A picture of the screen as grim, the screenshot tool of wlroots desktops, takes it: run as
// the session's user, the way a person would take one.

#include <string>

#include "harness/image.h"
#include "harness/screen_rect.h"
#include "harness/sway_session.h"

namespace e2e {

// The picture in `area` of the layout (logical pixels), in device pixels, without the
// pointer. False, with grim's words in *err, if grim fails.
bool GrimCapture(const SwaySession& session, const ScreenRect& area, Image* image, std::string* err);

}  // namespace e2e
