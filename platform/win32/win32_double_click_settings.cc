#include "platform/win32/win32_double_click_settings.h"

#include <windows.h>

namespace tovan {

// The second press must fall within a rectangle of SM_CXDOUBLECLK x SM_CYDOUBLECLK pixels
// centred on the first (4 x 4 unless the user changed it).
ClickCounter Win32ClickCounter() {
  return ClickCounter(GetDoubleClickTime(), GetSystemMetrics(SM_CXDOUBLECLK) / 2, GetSystemMetrics(SM_CYDOUBLECLK) / 2);
}

}  // namespace tovan
