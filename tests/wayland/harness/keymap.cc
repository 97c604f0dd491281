/*
 * Compiles one key map and answers everything from it: its text for the compositor, the keys that
 * type a character, and the modifiers in force after each key. Callers use evdev key numbers; the
 * offset of 8 is added or removed only at the xkbcommon calls. Update alone changes the state, so
 * it must see key events in the order they are sent. The methods use the map unchecked, so ok()
 * has to hold first.
 */
#include "harness/keymap.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <bit>
#include <cstdlib>
#include <cstring>

namespace e2e {
namespace {

// xkb numbers keys as evdev does, plus 8.
constexpr std::uint32_t kEvdevOffset = 8;

struct ModifierKey {
  const char* modifier;
  xkb_keysym_t keysym;  // the key that holds it
};
// Table order is also the order in which StrokeFor lists the keys to hold.
constexpr ModifierKey kModifierKeys[] = {
    {XKB_MOD_NAME_SHIFT, XKB_KEY_Shift_L},
    {XKB_MOD_NAME_CTRL, XKB_KEY_Control_L},
    {XKB_MOD_NAME_ALT, XKB_KEY_Alt_L},
    {"Mod5", XKB_KEY_ISO_Level3_Shift},
};

}  // namespace

Keymap::Keymap() {
  context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  xkb_rule_names names{};
  names.rules = "evdev";
  names.model = "pc105";
  names.layout = "us";
  // Each stage needs the one before; after a failure the later pointers stay null, which ok()
  // reports.
  if (context_ != nullptr) keymap_ = xkb_keymap_new_from_names(context_, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
  if (keymap_ != nullptr) state_ = xkb_state_new(keymap_);
}

// The unref calls accept null, so a partly built map is released as well.
Keymap::~Keymap() {
  xkb_state_unref(state_);
  xkb_keymap_unref(keymap_);
  xkb_context_unref(context_);
}

int Keymap::TextFile(std::uint32_t* size) const {
  char* text = xkb_keymap_get_as_string(keymap_, XKB_KEYMAP_FORMAT_TEXT_V1);
  if (text == nullptr) return -1;
  const std::size_t bytes = std::strlen(text) + 1;
  const int fd = memfd_create("tovan-test-keymap", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  // A short write counts as failure, since a cut-off text would lack its NUL.
  const bool written = fd >= 0 && write(fd, text, bytes) == static_cast<ssize_t>(bytes);
  std::free(text);
  if (!written) {
    if (fd >= 0) close(fd);
    return -1;
  }
  // Sealing has to follow the write, which F_SEAL_WRITE would refuse.
  fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL);
  *size = static_cast<std::uint32_t>(bytes);
  return fd;
}

bool Keymap::StrokeFor(xkb_keysym_t keysym, KeyStroke* stroke) const {
  const xkb_keycode_t first = xkb_keymap_min_keycode(keymap_);
  const xkb_keycode_t last = xkb_keymap_max_keycode(keymap_);
  // Levels form the outer loop so that a lower level on a later key beats a higher level on an
  // earlier one. Only the first layout is searched.
  for (xkb_level_index_t level = 0; level < 4; ++level) {
    for (xkb_keycode_t code = first; code <= last; ++code) {
      if (xkb_keymap_num_layouts_for_key(keymap_, code) == 0 ||
          level >= xkb_keymap_num_levels_for_key(keymap_, code, 0)) {
        continue;
      }
      const xkb_keysym_t* syms = nullptr;
      if (xkb_keymap_key_get_syms_by_level(keymap_, code, 0, level, &syms) != 1 || syms[0] != keysym) continue;
      xkb_mod_mask_t masks[8];
      const std::size_t count = xkb_keymap_key_get_mods_for_level(keymap_, code, 0, level, masks, 8);
      if (count == 0) continue;
      // Several modifier sets may reach a level; the one with the fewest bits wins, and the first
      // on a tie. An empty set means nothing is held.
      xkb_mod_mask_t fewest = masks[0];
      for (std::size_t i = 1; i < count; ++i) {
        if (std::popcount(masks[i]) < std::popcount(fewest)) fewest = masks[i];
      }
      stroke->key = code - kEvdevOffset;
      stroke->held.clear();
      for (const ModifierKey& modifier : kModifierKeys) {
        const xkb_mod_index_t index = xkb_keymap_mod_get_index(keymap_, modifier.modifier);
        if (index == XKB_MOD_INVALID || (fewest & (1u << index)) == 0) continue;
        KeyStroke holder;
        // The search calls itself to find the modifier's own key, which must need no held key
        // itself.
        if (!StrokeFor(modifier.keysym, &holder) || !holder.held.empty()) return false;
        stroke->held.push_back(holder.key);
      }
      return true;
    }
  }
  return false;
}

Keymap::Modifiers Keymap::Update(std::uint32_t key, bool pressed) {
  // The state changes before it is read, so pressing Shift already reports Shift as depressed.
  xkb_state_update_key(state_, key + kEvdevOffset, pressed ? XKB_KEY_DOWN : XKB_KEY_UP);
  return Modifiers{xkb_state_serialize_mods(state_, XKB_STATE_MODS_DEPRESSED),
                   xkb_state_serialize_mods(state_, XKB_STATE_MODS_LATCHED),
                   xkb_state_serialize_mods(state_, XKB_STATE_MODS_LOCKED),
                   xkb_state_serialize_layout(state_, XKB_STATE_LAYOUT_EFFECTIVE)};
}

}  // namespace e2e
