#include "platform/events/pointer_reports.h"

namespace tovan {

// Where SDL passes on no messages of the window system's own, its moves are all there is.

const bool kSystemReportsMotion = false;

bool KeepPointerMessage(const SDL_SysWMmsg&) { return false; }

PointerReport ReadPointerReport(const SDL_SysWMmsg&) { return {}; }

}  // namespace tovan
