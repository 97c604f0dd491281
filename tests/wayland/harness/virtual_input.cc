/*
 * Plays keyboard and pointer input into a compositor through virtual devices on a connection of
 * its own. Connect gathers the compositor's globals through OnGlobal, then creates the devices and
 * sends the key map; the Wayland objects are held in Devices, whose destructor releases them. Key,
 * MoveTo and Button queue requests and finish with Roundtrip, so true means the compositor has
 * processed them. Typing, tapping and clicking are sequences of those calls. The local Keymap is
 * told of each key sent, which is how the modifier state to report is known.
 */
#include "harness/virtual_input.h"

#include <time.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <thread>

#include "harness/keymap.h"
#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace e2e {
namespace {

std::uint32_t MonotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000);
}

}  // namespace

// The pointers start as null and are filled in step by step, so the destructor also cleans up
// after a Connect that gave up halfway. Devices go before their managers, and the display goes
// last because the other objects belong to its connection.
struct VirtualInput::Devices {
  wl_display* display = nullptr;
  wl_registry* registry = nullptr;
  wl_seat* seat = nullptr;
  zwp_virtual_keyboard_manager_v1* keyboard_manager = nullptr;
  zwlr_virtual_pointer_manager_v1* pointer_manager = nullptr;
  zwp_virtual_keyboard_v1* keyboard = nullptr;
  zwlr_virtual_pointer_v1* pointer = nullptr;
  Keymap keymap;
  Keymap::Modifiers modifiers;  // as last sent
  int layout_width = 0, layout_height = 0;
  std::uint32_t last_time = 0;

  ~Devices() {
    if (keyboard != nullptr) zwp_virtual_keyboard_v1_destroy(keyboard);
    if (pointer != nullptr) zwlr_virtual_pointer_v1_destroy(pointer);
    if (keyboard_manager != nullptr) zwp_virtual_keyboard_manager_v1_destroy(keyboard_manager);
    if (pointer_manager != nullptr) zwlr_virtual_pointer_manager_v1_destroy(pointer_manager);
    if (seat != nullptr) wl_seat_destroy(seat);
    if (registry != nullptr) wl_registry_destroy(registry);
    if (display != nullptr) {
      wl_display_roundtrip(display);  // the devices go from the seat before the connection does
      wl_display_disconnect(display);
    }
  }

  // Gives no value lower than the one before; events within the same millisecond share a time.
  std::uint32_t Now() {
    last_time = std::max(last_time, MonotonicMs());
    return last_time;
  }

  // Requests return nothing themselves, so a rejected one shows only here, as the end of the
  // connection. EPROTO means the compositor objected to a request; other codes are plain
  // connection errors. Both are final: later calls on this display fail as well.
  bool Roundtrip(std::string* err) {
    if (wl_display_roundtrip(display) >= 0) return true;
    const int code = wl_display_get_error(display);
    const wl_interface* interface = nullptr;
    std::uint32_t id = 0;
    *err = code == EPROTO
               ? "protocol error " + std::to_string(wl_display_get_protocol_error(display, &interface, &id)) + " on " +
                     (interface != nullptr ? interface->name : "?")
               : std::string("the compositor ended the connection: ") + std::strerror(code);
    return false;
  }
};

namespace {

// Called during Connect's first Roundtrip, once for each global on offer. Of several seats the
// first is kept, and both devices are created on that one. What is not offered stays null for
// Connect to find.
void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version) {
  auto* devices = static_cast<VirtualInput::Devices*>(data);
  const std::string_view which(interface);
  if (which == wl_seat_interface.name && devices->seat == nullptr) {
    devices->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  } else if (which == zwp_virtual_keyboard_manager_v1_interface.name) {
    devices->keyboard_manager = static_cast<zwp_virtual_keyboard_manager_v1*>(
        wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
  } else if (which == zwlr_virtual_pointer_manager_v1_interface.name) {
    // Binding above the offered version is a protocol error, hence the lower of the two: an offer
    // of 1 binds 1, an offer of 3 binds 2.
    devices->pointer_manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, std::min(version, 2u)));
  }
}

// Does nothing but has to exist: libwayland aborts when an event arrives for a null listener
// entry.
void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}

constexpr wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

}  // namespace

std::unique_ptr<VirtualInput> VirtualInput::Connect(const std::string& socket_path, int layout_width, int layout_height,
                                                    std::string* err) {
  auto devices = std::make_unique<Devices>();
  devices->layout_width = layout_width;
  devices->layout_height = layout_height;
  // Checked before connecting, as nothing can be typed without a key map.
  if (!devices->keymap.ok()) {
    *err = "cannot compile the US key map (is xkb-data installed?)";
    return nullptr;
  }
  devices->display = wl_display_connect(socket_path.c_str());
  if (devices->display == nullptr) {
    *err = "cannot connect to " + socket_path + ": " + std::strerror(errno);
    return nullptr;
  }
  devices->registry = wl_display_get_registry(devices->display);
  // The listener keeps this raw pointer. It stays valid when the unique_ptr is moved into the
  // VirtualInput below, because the object itself does not move.
  wl_registry_add_listener(devices->registry, &kRegistryListener, devices.get());
  // The globals arrive during this round trip; before it the three pointers tested next are null
  // in any case.
  if (!devices->Roundtrip(err)) return nullptr;
  if (devices->seat == nullptr || devices->keyboard_manager == nullptr || devices->pointer_manager == nullptr) {
    *err = "the compositor offers no seat, virtual keyboard or virtual pointer";
    return nullptr;
  }
  std::uint32_t size = 0;
  const int keymap = devices->keymap.TextFile(&size);
  if (keymap < 0) {
    *err = std::string("cannot put the key map in a memory file: ") + std::strerror(errno);
    return nullptr;
  }
  devices->keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(devices->keyboard_manager, devices->seat);
  // Has to precede the first key event: the protocol makes a key without a key map an error.
  zwp_virtual_keyboard_v1_keymap(devices->keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, keymap, size);
  close(keymap);  // sent by then: libwayland keeps a duplicate until it is
  devices->pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(devices->pointer_manager, devices->seat);
  // A key map the compositor cannot compile ends the connection: seen here, not at the first key.
  if (!devices->Roundtrip(err)) return nullptr;
  return std::unique_ptr<VirtualInput>(new VirtualInput(std::move(devices)));
}

VirtualInput::VirtualInput(std::unique_ptr<Devices> devices) : devices_(std::move(devices)) {}

// Defined here, where Devices is complete, as its unique_ptr needs that to delete it.
VirtualInput::~VirtualInput() = default;

bool VirtualInput::Key(std::uint32_t key, bool pressed, std::string* err) {
  zwp_virtual_keyboard_v1_key(devices_->keyboard, devices_->Now(), key,
                              pressed ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
  // The protocol leaves it to the client to report modifiers, so the local key map works them out
  // from the keys sent. Pressing Shift changes the state and sends it; a letter typed while Shift
  // is held leaves it alone and sends no second report.
  const Keymap::Modifiers modifiers = devices_->keymap.Update(key, pressed);
  if (!(modifiers == devices_->modifiers)) {
    zwp_virtual_keyboard_v1_modifiers(devices_->keyboard, modifiers.depressed, modifiers.latched, modifiers.locked,
                                      modifiers.group);
    devices_->modifiers = modifiers;
  }
  return devices_->Roundtrip(err);
}

bool VirtualInput::Type(char character, std::string* err) {
  // The cast keeps a signed char from being sign-extended: byte 0xE9 is -23 as a signed char and
  // would become 4294967273, but this way it is 233, the code point of that Latin-1 letter.
  const xkb_keysym_t keysym = xkb_utf32_to_keysym(static_cast<unsigned char>(character));
  KeyStroke stroke;
  if (keysym == XKB_KEY_NoSymbol || !devices_->keymap.StrokeFor(keysym, &stroke)) {
    *err = std::string("no key types '") + character + "'";
    return false;
  }
  // A stroke's held keys go down first and come up in reverse order, so with Shift held for 'A'
  // the sequence is Shift down, A down, A up, Shift up. Key fails only when the connection has
  // ended, so an early return has no one left to send releases to.
  for (std::uint32_t held : stroke.held) {
    if (!Key(held, true, err)) return false;
  }
  if (!Key(stroke.key, true, err) || !Key(stroke.key, false, err)) return false;
  for (auto held = stroke.held.rbegin(); held != stroke.held.rend(); ++held) {
    if (!Key(*held, false, err)) return false;
  }
  return true;
}

bool VirtualInput::Tap(const char* keysym_name, std::string* err) {
  KeyStroke stroke;
  const xkb_keysym_t keysym = xkb_keysym_from_name(keysym_name, XKB_KEYSYM_NO_FLAGS);
  // Takes xkb key names such as "Escape", with case counting. A symbol that needs a held key is
  // refused rather than typed with it, so a tap never changes modifiers on the way.
  if (keysym == XKB_KEY_NoSymbol || !devices_->keymap.StrokeFor(keysym, &stroke) || !stroke.held.empty()) {
    *err = std::string("no key without modifiers gives ") + keysym_name;
    return false;
  }
  return Key(stroke.key, true, err) && Key(stroke.key, false, err);
}

// x and y must not be negative, as they are sent unsigned. On a layout 1280 wide, x = 640 is the
// middle.
bool VirtualInput::MoveTo(int x, int y, std::string* err) {
  // With the layout's own size as the extent, one unit is one logical pixel.
  zwlr_virtual_pointer_v1_motion_absolute(devices_->pointer, devices_->Now(), static_cast<std::uint32_t>(x),
                                          static_cast<std::uint32_t>(y), devices_->layout_width,
                                          devices_->layout_height);
  // Ends the group of pointer events, which receivers take as one step.
  zwlr_virtual_pointer_v1_frame(devices_->pointer);
  return devices_->Roundtrip(err);
}

// Acts wherever the pointer is, so MoveTo comes first. Each press needs its release, or the button
// stays down for whatever follows.
bool VirtualInput::Button(bool pressed, std::string* err) {
  zwlr_virtual_pointer_v1_button(devices_->pointer, devices_->Now(), kLeftButton,
                                 pressed ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
  zwlr_virtual_pointer_v1_frame(devices_->pointer);
  return devices_->Roundtrip(err);
}

bool VirtualInput::Click(std::string* err) { return Button(true, err) && Button(false, err); }

// The gap runs from the start of the first click to the start of the second, round trips included.
// With gap_ms 200 and a first click that took 30 ms, the sleep is 170 ms; if the click took longer
// than the gap, the second follows at once.
bool VirtualInput::TwoClicks(int gap_ms, std::string* err) {
  const auto first = std::chrono::steady_clock::now();
  if (!Click(err)) return false;
  std::this_thread::sleep_until(first + std::chrono::milliseconds(gap_ms));
  return Click(err);
}

}  // namespace e2e
