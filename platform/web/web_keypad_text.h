#pragma once
// The keypad's characters in the browser, typed text as on a desktop.
//
// SDL 2.26's emscripten driver takes every key of the keypad for a navigation key (its test
// for F1 .. F15 spans the keypad's scancodes), keeps the page's default from it and so the
// character it types from the page: the keypad's "+", "-", "*", "/" and "." would do nothing.

namespace tovan {

// From now on, the character a keypad key types, as the browser says it (its key: "." with
// Num Lock on, "Delete" and so no character with it off, as on a desktop), arrives as
// SDL_TEXTINPUT after the key's SDL_KEYDOWN. Registered with the page's key handlers, after
// SDL's own, which SDL_Quit takes back with its own. Call once the window is made.
void TypeKeypadCharacters();

}  // namespace tovan
