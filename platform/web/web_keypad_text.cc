#include "platform/web/web_keypad_text.h"

#include <SDL.h>
#include <emscripten/html5.h>

#include <cstring>

namespace tovan {
namespace {

EM_BOOL TypeFromKeypad(int, const EmscriptenKeyboardEvent* key, void*) {
  if (key->location != DOM_KEY_LOCATION_NUMPAD) return EM_FALSE;
  // One character (its UTF-8 bytes: a lead byte and continuation bytes only); a named key
  // ("Delete", "Enter", "End" ...) types none.
  const std::size_t length = std::strlen(key->key);
  if (length == 0 || length >= sizeof(SDL_TextInputEvent::text)) return EM_FALSE;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(key->key[i]) & 0xC0) != 0x80) return EM_FALSE;
  }
  SDL_Event event{};
  event.text.type = SDL_TEXTINPUT;
  event.text.timestamp = SDL_GetTicks();
  event.text.windowID = SDL_GetWindowID(SDL_GetKeyboardFocus());
  std::memcpy(event.text.text, key->key, length + 1);
  SDL_PushEvent(&event);
  return EM_FALSE;  // SDL decides the page's default, as for every other key
}

}  // namespace

void TypeKeypadCharacters() {
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, TypeFromKeypad);
}

}  // namespace tovan
