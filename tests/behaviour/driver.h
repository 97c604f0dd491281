#pragma once
// What the behaviour suite asks of a window system: start the program there, type, point and
// click as a person would, read the slide on screen, and see how the program ended. Each
// system's harness supplies one implementation (tests/e2e for X11 and for the Windows build
// under Wine, tests/wayland, tests/web), and each test program links exactly one: MakeDriver()
// is defined by the driver linked in. The suite knows no window system.
//
// Places are pixels of the slide area at the layout's own size, 1018 x 736, whatever the
// area's size on screen; the driver maps them to its system's units.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "harness/image.h"
#include "harness/slide_watcher.h"

namespace e2e {

using std::chrono::milliseconds;

// The keys the suite presses that type no character of the main keyboard.
enum class Key {
  kEscape,
  kKeypadPlus,
  kKeypadMinus,
  kKeypadStar,
  kKeypadSlash,
  kKeypadDot,     // with Num Lock on: "."
  kKeypadDelete,  // the same key with Num Lock off: Delete, which types nothing
};

// What WaitForEnd() says of a program that ended as a quit ends it: with status 0, or, for a
// page, on its end screen with nothing of it running.
inline constexpr const char* kNormalEnd = "a normal end";

class Driver {
 public:
  virtual ~Driver() = default;

  // Starts the program as a desktop starts it, the pointer resting outside where its window
  // comes; true once its window is up. False, with the reason in *err, otherwise.
  virtual bool Launch(std::string* err) = 0;
  // After Launch(): true once the show is past loading (its first cycle shows slide 2) and
  // the window has the keyboard.
  virtual bool AwaitReady(std::string* err) = 0;

  // What a person does. Each returns once the system has taken the input; false, with the
  // reason in *err, if it could not be given.
  virtual bool Type(char character, std::string* err) = 0;  // a key of the main keyboard
  // By default as the keys X11 and xkb name so (TapKeysym()); the keypad's "." with Num Lock
  // turned on for it, as a person does, and off again.
  virtual bool Press(Key key, std::string* err);
  virtual bool MoveTo(int x, int y, std::string* err) = 0;  // one jump, from wherever it is
  virtual bool PointerOut(std::string* err) = 0;            // off the window, where Launch() left it
  virtual bool Click(std::string* err) = 0;                 // the left button, where the pointer is
  // Two clicks where the pointer is, the second press `gap` after the first, as a person's
  // hand makes them: 80 ms apart a double click, 700 ms apart two single ones.
  virtual bool TwoClicks(milliseconds gap, std::string* err) = 0;
  // Closes the window as its frame's close button does, where the system has one (CanClose();
  // a page has none).
  virtual bool CanClose() const { return true; }
  virtual bool Close(std::string* err) = 0;

  // What a person sees.
  virtual SlideWatcher& watcher() = 0;
  // The slide area's every device pixel, and how many device pixels a pixel of the area is
  // across (1, 1.5, 2 ...).
  virtual bool CaptureDevicePixels(Image* image, std::string* err) = 0;
  virtual double DevicePixelsPerPixel() = 0;
  // The slides as the area should show them, at the layout's size.
  virtual const Image& Reference(int slot) = 0;
  // How many pictures the program has put on screen since it started, where the system can
  // count them (the page's canvas); -1 where it cannot.
  virtual int PicturesPut() { return -1; }
  // The slides of the first pictures the program put on screen, in order (kBlank for none),
  // where the system keeps them (the page's canvas); empty where it does not.
  virtual std::vector<int> FirstSlidesPut() { return {}; }

  // How the program ends: waits up to `timeout` for its end, then says it in *how (kNormalEnd,
  // or what else happened); false if it has not ended by then.
  virtual bool WaitForEnd(milliseconds timeout, std::string* how) = 0;
  virtual bool Running() = 0;
  // What the program has written on its standard error (a page: its console's errors and
  // what it threw), one line each.
  virtual std::string ErrorOutput() = 0;
  // Ends the program if it still runs and everything the driver started for it; true if
  // nothing of it is left running, else says what in *what.
  virtual bool EndAndCheckNothingLeft(std::string* what) = 0;

  // Why the screen may show a picture only partly drawn where the program is not at fault
  // (the screen is another system's copy of the program's window); empty where what the
  // screen shows is what the program handed over.
  virtual std::string WhyPicturesMayTear() const { return ""; }

  // True in a run whose only reason is another scale of the same system (Wayland at scale 2,
  // the page at device pixel ratio 2): rows that the scale plays no part in skip it.
  virtual bool Rescaled() const { return false; }
  // A word for the system in messages ("X11", "Windows under Wine", "Wayland at scale 2" ...).
  virtual std::string Name() const = 0;

 protected:
  // Presses and releases, without modifiers, the key that gives the keysym of that name
  // ("Escape", "KP_Add", "Num_Lock"), for a system that names its keys as X11 and xkb do.
  virtual bool TapKeysym(const char* name, std::string* err);
};

// The driver of the system this program was linked for.
std::unique_ptr<Driver> MakeDriver();

}  // namespace e2e
