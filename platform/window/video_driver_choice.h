#pragma once
// Which of SDL's video drivers it tries as it starts.

namespace tovan {

// Where the environment names no Wayland display, SDL is told to try every driver but
// Wayland's: there is no Wayland session to join, and libwayland's attempt at its default
// socket only prints a complaint of its own ("XDG_RUNTIME_DIR is invalid or not set") where
// the user's runtime directory is not set. A driver the user chose (SDL_VIDEODRIVER) stands.
// Call before SDL_Init.
void LeaveOutAbsentWayland();

}  // namespace tovan
