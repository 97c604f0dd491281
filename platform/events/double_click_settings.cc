#include "platform/events/double_click_settings.h"

namespace tovan {

// X11 has no setting for it (nor have the other systems this file serves): SDL's own
// defaults, 500 ms and 32 pixels each way.
ClickCounter SystemClickCounter() { return ClickCounter(500, 32); }

}  // namespace tovan
