#pragma once
// A window system as the SDL platform meets it: what X11, Wayland, Windows and the browser each
// do their own way, as one table of verbs (the role of SDL's own SDL_sysvideo.h among its video
// drivers). The system is chosen once, as SDL starts (window_system_choice.h); sdl_platform.cc,
// the window's surface and its making on a desktop call through this and never ask which
// system they are on.
//
// One implementation a system, each in the system's folder with all of its code (x11/,
// wayland/, win32/, web/), each building on SdlWindowSystem (sdl/sdl_window_system.h): SDL's
// own way of everything, and by itself the system for a video driver the program knows
// nothing more of.

#include <cstdint>
#include <memory>

#include "platform/events/click_counter.h"
#include "platform/events/pointer_reports.h"
#include "platform/events/press_times.h"
#include "platform/surface/window_surface.h"

struct SDL_Window;
struct SDL_SysWMmsg;

namespace tovan {

struct FrameBorders;  // window/window_fit.h

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // Once SDL has started on the system, before the window is made: its own ways of ending
  // the program reported in the program's words, or turned into quits.
  virtual void Started() = 0;

  // How far apart two presses may be to make a double click, by the desktop's settings as
  // they are when called.
  virtual ClickCounter DoubleClicks() = 0;

  // The main window with `caption`, hidden, at its size and scale on this desktop; null, with
  // SDL's error, where it cannot be made.
  virtual SDL_Window* MakeWindow(const char* caption) = 0;

  // What a desktop's window is made of (window/desktop_window.h): the desktop's scale as it
  // says it through `window`, the frame it will put around the window where it can say so
  // before the window is shown, and the flags of a window as this system wants it made.
  virtual double DesktopScale(SDL_Window* window) = 0;
  virtual bool AskFrame(SDL_Window* window, FrameBorders* frame) = 0;
  virtual std::uint32_t WindowFlags() = 0;

  // The window's icon on the desktop.
  virtual void SetIcon(SDL_Window* window) = 0;

  // The window shown, once the slides are decoded; where the desktop would otherwise be free
  // to give it another size, that size fixed.
  virtual void ShowWindow(SDL_Window* window) = 0;

  // The surface the slide area is drawn into and shown from; `window` outlives it.
  virtual std::unique_ptr<WindowSurface> SurfaceFor(SDL_Window* window) = 0;

  // The system's own time of each left press, where it needs a reader of its own; null where
  // the system's messages carry it, or nothing does.
  virtual std::unique_ptr<PressTimes> PressTimesFor(SDL_Window* window) = 0;

  // The system's own messages that SDL passes on (SDL_SYSWMEVENT), as SDL queues them, while
  // the system still has each in hand: true for a report of the pointer, to keep; anything
  // else the system says through them (a session that ends) is taken in hand now.
  virtual bool KeepMessage(const SDL_SysWMmsg& msg) = 0;

  // The report in a message KeepMessage kept, read in the order they were queued.
  virtual PointerReport ReadPointerReport(const SDL_SysWMmsg& msg) = 0;

  // True where the system's own reports of motion are read (Windows): SDL's moves, which
  // leave some out, are then set aside. Elsewhere SDL's moves are the pointer's motion, and the
  // system's reports add the crossings (X11) or nothing.
  virtual bool ReportsMotion() = 0;

  // True where SDL can say where the pointer is on the screen (SDL_GetGlobalMouseState):
  // Wayland, for one, tells a client nothing of where its window or the pointer is.
  virtual bool KnowsPointerOnScreen() = 0;

  // After SDL's pump: its pump again while input is still queued for the program, where SDL's
  // own pump alone would leave some.
  virtual void PumpQueuedInput() = 0;

  // The window gone and nothing of the program running on, as the viewer asked: the process
  // ends with success, or the page stays. Never returns.
  [[noreturn]] virtual void EndProgram() = 0;
};

}  // namespace tovan
