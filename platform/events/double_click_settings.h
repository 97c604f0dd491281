#pragma once
// How far apart in time and place two presses may be to make a double click: the user's own
// settings where the window system has them.

#include "platform/events/click_counter.h"

namespace tovan {

// A click counter by the system's settings as they are when called
// (double_click_settings_win32.cc, double_click_settings_x11.cc).
ClickCounter SystemClickCounter();

}  // namespace tovan
