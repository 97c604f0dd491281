/*
 * Turns each of the suite's keys into keysym taps, which fail with a message in *err unless a
 * driver overrides TapKeysym().
 */
#include "driver.h"

namespace e2e {

bool Driver::Press(Key key, std::string* err) {
  switch (key) {
    case Key::kEscape:
      return TapKeysym("Escape", err);
    case Key::kKeypadPlus:
      return TapKeysym("KP_Add", err);
    case Key::kKeypadMinus:
      return TapKeysym("KP_Subtract", err);
    case Key::kKeypadStar:
      return TapKeysym("KP_Multiply", err);
    case Key::kKeypadSlash:
      return TapKeysym("KP_Divide", err);
    // The "." key of the keypad is KP_Delete at its first level.
    case Key::kKeypadDot:
      // Num Lock must be off beforehand: the first tap turns it on, so the key types ".", and the
      // last turns it off again.
      return TapKeysym("Num_Lock", err) && TapKeysym("KP_Delete", err) && TapKeysym("Num_Lock", err);
    case Key::kKeypadDelete:
      return TapKeysym("KP_Delete", err);
  }
  return false;
}

bool Driver::TapKeysym(const char* name, std::string* err) {
  *err = std::string("this system's driver cannot press ") + name;
  return false;
}

}  // namespace e2e
