// Where no library under SDL reads the environment for what the show would set (Windows, the
// browser): nothing to set.
#include "platform/window/library_environment.h"

namespace tovan {

void SetLibraryEnvironment() {}

}  // namespace tovan
