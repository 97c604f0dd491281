#pragma once
// The real platform: SDL2 for the window, its events and drawing; libjpeg-turbo for the slides.

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "description/embedded_slides.h"
#include "platform/drawing/slide_area_drawing.h"
#include "platform/events/event_translator.h"
#include "platform/events/press_times.h"
#include "platform/platform.h"
#include "platform/slides/slide_store.h"
#include "platform/surface/window_surface.h"
#include "platform/window_system.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace tovan {

class SdlPlatform final : public Platform, private WindowQueries {
 public:
  // Builds the window: the slides decode on worker threads while the window system comes up,
  // and the window is shown only once every slide is decoded. A slide that cannot be decoded,
  // or a window system that cannot be reached, ends the program before any window appears.
  explicit SdlPlatform(const std::array<EmbeddedSlide, kSlideCount>& slides);
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  Status TakePicture(int holder, PictureRef* picture) override;
  Status ShowPicture(PictureRef picture) override;
  bool GatherEvents() override;
  Status ClearWindow() override;
  [[noreturn]] void EndProgram() override;
  [[noreturn]] void Fatal(const std::string& message) override;
  std::int64_t NowMicros() override;
  void SpinUntil(std::int64_t deadline_micros) override;

 protected:
  void BeginPump() override;
  bool NextEvent(Event* event) override;

 private:
  Status Draw();                                             // the slide area's picture into the window, and on screen
  static int FilterEvent(void* platform, SDL_Event* event);  // as SDL queues each event
  void OpenWindowSystem();     // SDL started on the window system it finds, and that chosen
  void MakeWindow();           // the window made, its surface ready, the slides decoded; shown
  void RedrawIfAsked();        // the window uncovered, or a picture waiting for a surface
  void ReleaseWindowSystem();  // window and SDL go; safe to call more than once
  ScreenPlace ClientOrigin() override;
  void ClientSize(int* width, int* height) override;
  void ClientPixelSize(int* width, int* height) override;
  std::optional<ScreenPlace> PointerOnScreen() override;
  std::optional<std::uint32_t> TakeLeftPressTime() override;
  PointerReport ReadPointerReport(const SDL_SysWMmsg& msg) override;

  std::unique_ptr<WindowSystem> system_;  // once SDL has started
  SlideStore slides_;
  SlideAreaDrawer drawer_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<WindowSurface> surface_;   // once the window is made
  const DecodedPicture* current_ = nullptr;  // the slide area's picture; none until loading shows one
  bool exposed_ = false;                     // set by an event watch while events are gathered
  bool draw_pending_ = false;                // a picture waits for the window system to give a surface back

  std::optional<EventTranslator> translator_;  // by the system's settings, once it is chosen
  std::unique_ptr<PressTimes> press_times_;    // where the system's press times need a reader of their own
  std::deque<Event> ready_;                    // translated events not yet handed out
};

}  // namespace tovan
