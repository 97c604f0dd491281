#pragma once
// What the libraries under SDL read from the environment, set for this process alone: on Linux
// (library_environment_linux.cc), the window's name on the desktop, an empty table of compose
// sequences, and no session bus where the session has none; on Windows and in the browser
// (library_environment_portable.cc), nothing, as nothing under SDL reads these there. Call before any other thread runs: changing the environment while
// another thread reads it can crash the reader, and the decoding threads read it (libjpeg,
// for every slide).

namespace tovan {

void SetLibraryEnvironment();

}  // namespace tovan
