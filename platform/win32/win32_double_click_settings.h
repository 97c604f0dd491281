#pragma once
// How far apart in time and place two presses may be to make a double click: on Windows, the
// user's own settings.

#include "platform/events/click_counter.h"

namespace tovan {

// A click counter by the user's settings as they are when called.
ClickCounter Win32ClickCounter();

}  // namespace tovan
