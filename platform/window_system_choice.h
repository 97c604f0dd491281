#pragma once
// The one place that asks which window system the program is on: which of SDL's video drivers
// SDL tries as it starts, and the window system (window_system.h) for the one it started on.
// The build decides which systems are compiled in (CMakeLists.txt: each system's folder adds
// itself to the table this reads).

#include <memory>
#include <string>

namespace tovan {

class WindowSystem;

// Where the environment names no Wayland display, SDL is told to try every driver but
// Wayland's: there is no Wayland session to join, and libwayland's attempt at its default
// socket only prints a complaint of its own ("XDG_RUNTIME_DIR is invalid or not set") where
// the user's runtime directory is not set. A driver the user chose (SDL_VIDEODRIVER) stands.
// Call before SDL_Init.
void ChooseVideoDrivers();

// The window system for SDL's video driver `driver`, as SDL_GetCurrentVideoDriver names it:
// the compiled-in system of that driver, or SDL's own way of everything (sdl/) for a driver the
// build knows nothing more of. Null for SDL's drivers that draw into memory, which SDL falls
// back to with no display to reach: the show would run where nobody sees it.
std::unique_ptr<WindowSystem> PickWindowSystem(const std::string& driver);

// A window system the build compiles in: the table made by CMakeLists.txt, ended by a row of
// nulls.
struct CompiledWindowSystem {
  const char* driver;  // SDL's name of its video driver
  std::unique_ptr<WindowSystem> (*make)();
};
extern const CompiledWindowSystem kCompiledWindowSystems[];

}  // namespace tovan
