#pragma once
// Real input for a wlroots compositor, through the devices it lets a client make: a virtual
// keyboard (zwp_virtual_keyboard_v1) and a virtual pointer (zwlr_virtual_pointer_v1). sway
// treats them as a keyboard and a mouse plugged into its seat: its focus rules and bindings
// apply, and the window under test gets ordinary wl_keyboard and wl_pointer events.
//
// Made once for a session, before any program under test starts, and kept: a program that
// binds the seat while it has no keyboard yet may never type text (SDL 2.26 then leaves text
// input off), and keys sent before the program has its wl_keyboard are lost.
//
// Every call returns once the compositor has handled what it sent (a round trip), that is
// once the events for the focused window are on their way; not once the window read them.
// Events are stamped with CLOCK_MONOTONIC milliseconds, the clock of sway's own events, and
// the stamps never go back.

#include <cstdint>
#include <memory>
#include <string>

namespace e2e {

// wl_pointer's button codes (linux/input-event-codes.h).
inline constexpr std::uint32_t kLeftButton = 0x110;

class VirtualInput {
 public:
  // Connects to the Wayland socket at `socket_path` and makes the keyboard (US layout) and the
  // pointer on the compositor's seat. `layout_width` x `layout_height`: the output layout's
  // size in logical pixels, the units of MoveTo(). Null, with the reason in *err, on failure.
  static std::unique_ptr<VirtualInput> Connect(const std::string& socket_path, int layout_width, int layout_height,
                                               std::string* err);
  ~VirtualInput();
  VirtualInput(const VirtualInput&) = delete;
  VirtualInput& operator=(const VirtualInput&) = delete;

  // Types a printable ASCII character: holds the modifier keys its level needs (Shift for
  // '+'), presses and releases its key. False if no key types it.
  bool Type(char character, std::string* err);
  // Presses and releases the key of an xkb keysym name ("Escape") without modifiers.
  bool Tap(const char* keysym_name, std::string* err);

  // The pointer to logical pixel (x, y) of the output layout, in one jump.
  bool MoveTo(int x, int y, std::string* err);
  // A click: press and release of the left button.
  bool Click(std::string* err);
  // Two clicks whose presses are `gap_ms` apart, in real time and in the events' stamps.
  bool TwoClicks(int gap_ms, std::string* err);

  struct Devices;  // the Wayland objects

 private:
  explicit VirtualInput(std::unique_ptr<Devices> devices);
  bool Key(std::uint32_t key, bool pressed, std::string* err);
  bool Button(bool pressed, std::string* err);

  std::unique_ptr<Devices> devices_;
};

}  // namespace e2e
