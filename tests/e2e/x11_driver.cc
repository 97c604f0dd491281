/*
 * Carries out the suite's actions on a private X server that it owns together with the player. The
 * screen's size and DPI have to be settled first, because starting the desktop loads them and
 * launching the player starts the desktop. From then on input and captures go through the server's
 * display, with positions scaled from layout pixels to device pixels by the desktop's DPI.
 * Teardown runs the other way, player before server.
 */
#include "x11_driver.h"

#include <cstdlib>

#include "harness/capture.h"
#include "harness/x_input.h"
#include "harness/x_window.h"

namespace e2e {

std::unique_ptr<Driver> MakeDriver() { return std::make_unique<X11Driver>(); }

X11Driver::X11Driver() {
  const char* dpi = std::getenv("TOVAN_E2E_DPI");
  // Unset, empty or equal to the layout's DPI, the variable leaves the defaults alone. Only here
  // is run_dpi_ set, so a test that calls UseScreen() itself does not make the run count as
  // rescaled.
  if (dpi != nullptr && *dpi != '\0' && std::atoi(dpi) != kLayoutDpi) {
    run_dpi_ = std::atoi(dpi);
    UseScreen(2560, 1600, run_dpi_);
  }
}

X11Driver::~X11Driver() = default;

void X11Driver::UseScreen(int width, int height, int dpi) {
  server_.SetScreenSize(width, height);
  dpi_ = dpi;
  // For 192 this is the line "Xft.dpi:", a tab and 192. At the layout's DPI it is empty, which
  // also clears an earlier call's setting, and StartDesktop() then loads nothing.
  resources_ = dpi != kLayoutDpi ? "Xft.dpi:\t" + std::to_string(dpi) + "\n" : "";
  player_.UseDesktopDpi(dpi);
}

bool X11Driver::StartDesktop(std::string* err) {
  // Lets a test start the desktop ahead of Launch(), which calls this again.
  if (desktop_started_) return true;
  if (!server_.Start(err)) return false;
  desktop_started_ = true;
  if (!resources_.empty()) server_.LoadResources(resources_);
  if (!HasXTest(server_.display())) {
    *err = "the X server has no XTest extension";
    return false;
  }
  return true;
}

bool X11Driver::Launch(std::string* err) { return StartDesktop(err) && player_.Launch(err); }

bool X11Driver::AwaitReady(std::string* err) { return player_.AwaitReady(err); }

bool X11Driver::Type(char character, std::string* err) {
  if (TypeCharacter(server_.display(), character)) return true;
  *err = std::string("no key types '") + character + "'";
  return false;
}

bool X11Driver::TapKeysym(const char* name, std::string* err) {
  const KeySym keysym = XStringToKeysym(name);
  // An unknown name yields NoSymbol and is not tapped; a known keysym that TapKey() cannot produce
  // ends in the same message.
  if (keysym != NoSymbol && TapKey(server_.display(), keysym)) return true;
  *err = std::string("no key gives ") + name;
  return false;
}

bool X11Driver::MoveTo(int x, int y, std::string* err) {
  // The slide area's pixels at the layout's size, onto the window's device pixels.
  const double s = DevicePixelsPerPixel();
  // At twice the layout's DPI, (500, 300) becomes (1000, 600); fractions are cut off.
  const int device_x = static_cast<int>(x * s), device_y = static_cast<int>(y * s);
  if (MovePointer(server_.display(), player_.window(), device_x, device_y)) return true;
  *err = "the pointer did not land on (" + std::to_string(device_x) + ", " + std::to_string(device_y) +
         ") of the client area";
  return false;
}

bool X11Driver::PointerOut(std::string* err) {
  // With None for a window the position is the screen's own, whose last pixel is its size less
  // one.
  if (MovePointer(server_.display(), None, server_.width() - 1, server_.height() - 1)) return true;
  *err = "the pointer did not go to the screen's corner";
  return false;
}

bool X11Driver::Click(std::string*) {
  // No outcome is looked at here, so true means only that the click was requested.
  ClickLeft(server_.display());
  return true;
}

bool X11Driver::TwoClicks(milliseconds gap, std::string*) {
  ClickTwice(server_.display(), gap);
  return true;
}

bool X11Driver::Close(std::string*) {
  CloseFromFrame(server_.display(), player_.window());
  return true;
}

bool X11Driver::CaptureDevicePixels(Image* image, std::string* err) {
  const ScreenRect client = ClientArea(server_.display(), player_.window());
  // The rectangle is relative to the window, hence the origin of 0, 0; only the size comes from
  // the client area.
  if (CaptureWindow(server_.display(), player_.window(), ScreenRect{0, 0, client.width, client.height}, image))
    return true;
  *err = "cannot capture the client area";
  return false;
}

// Without the cast, integer division would turn a factor of 1.5 into 1.
double X11Driver::DevicePixelsPerPixel() { return dpi_ / static_cast<double>(kLayoutDpi); }

bool X11Driver::EndAndCheckNothingLeft(std::string* what) {
  bool nothing_left = true;
  // The player is dealt with while its server still runs, as losing the display can by itself end
  // an X client. A failure here does not skip the server's check, so *what can name both.
  if (!player_.KillAndCheckNothingLeft()) {
    nothing_left = false;
    *what = "the player left a process behind. ";
  }
  server_.Stop();
  std::string left;
  if (!server_.NothingLeft(&left)) {
    nothing_left = false;
    *what += left;
  }
  return nothing_left;
}

// The Windows build hands each picture to Windows whole (a copy of its own memory); under Wine
// what the X server shows is what Wine's X11 driver copies from a window surface of its own,
// later, which at twice the layout's size the server was seen to show half drawn.
std::string X11Driver::WhyPicturesMayTear() const {
  return PlayerIsWindows() ? "under Wine the screen is Wine's copy of the window, not the Windows build's" : "";
}

std::string X11Driver::Name() const {
  std::string name = PlayerIsWindows() ? "Windows under Wine" : "X11";
  // Goes by the desktop's DPI, not the run's: "X11 at 192 dpi", or plain "X11" at the layout's.
  return dpi_ == kLayoutDpi ? name : name + " at " + std::to_string(dpi_) + " dpi";
}

}  // namespace e2e
