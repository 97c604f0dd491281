#pragma once
// How the program ends when the viewer asks it to: the window goes, and nothing of the program
// runs on. A process ends (program_end.cc); a page stays, so in the browser the window's place
// says that the show has ended and how to start it again (program_end_web.cc).

namespace tovan {

// Ends the program with success. Never returns.
[[noreturn]] void EndProgramNow();

}  // namespace tovan
