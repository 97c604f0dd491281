#pragma once
// The virtual keyboard's key map: the US layout of the evdev rules, compiled with xkbcommon,
// which says which key (and which modifiers) types a character, and which the compositor
// takes as a file: the map's text and its terminating NUL in a sealed memory file (wlroots
// maps `size` bytes and compiles them as a string, so the NUL must be within them).

#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

// A key to press, as evdev numbers it (linux/input-event-codes.h), with the modifier keys
// to hold down around it (Shift for '+' on a US keyboard), in the order to press them.
struct KeyStroke {
  std::uint32_t key = 0;
  std::vector<std::uint32_t> held;
};

class Keymap {
 public:
  Keymap();  // compiles the map; ok() tells whether that worked
  ~Keymap();
  Keymap(const Keymap&) = delete;
  Keymap& operator=(const Keymap&) = delete;

  bool ok() const { return keymap_ != nullptr && state_ != nullptr; }

  // A sealed memory file with the map's text and NUL, and its size; -1 if none could be made.
  // The caller owns the descriptor.
  int TextFile(std::uint32_t* size) const;

  // The key that types `keysym` at the lowest level it is on; false if no key does.
  bool StrokeFor(xkb_keysym_t keysym, KeyStroke* stroke) const;

  // Tracks a key going down or up, and gives the modifiers it leaves in force as the
  // compositor wants them (depressed, latched, locked, group). wlroots does not work them out
  // for a virtual keyboard: its client says them, as a keyboard's driver would.
  struct Modifiers {
    std::uint32_t depressed = 0, latched = 0, locked = 0, group = 0;
    bool operator==(const Modifiers&) const = default;
  };
  Modifiers Update(std::uint32_t key, bool pressed);

 private:
  xkb_context* context_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* state_ = nullptr;
};

}  // namespace e2e
