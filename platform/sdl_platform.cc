#include "platform/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include "platform/steady_clock.h"
#include "platform/window/library_environment.h"
#include "platform/window_system_choice.h"

namespace tovan {
namespace {

// The window is to be drawn again: exposed, restored from a task bar (mapped again, its
// contents lost; the exposure that asks for them may come only after the window manager's
// animation of the restore), or given another size (the slide area is fitted to it anew).
bool AsksForRepaint(std::uint8_t window_event) {
  return window_event == SDL_WINDOWEVENT_EXPOSED || window_event == SDL_WINDOWEVENT_RESTORED ||
         window_event == SDL_WINDOWEVENT_SIZE_CHANGED;
}

}  // namespace

// Called as SDL queues each event, also while a count gathers them. Keeps, of the window
// system's own messages, only its reports of the pointer (WindowSystem::KeepMessage), and notes
// when part of the window must be drawn again, or all of it at a size the window manager gave.
int SdlPlatform::FilterEvent(void* platform, SDL_Event* event) {
  auto* self = static_cast<SdlPlatform*>(platform);
  if (event->type == SDL_SYSWMEVENT)
    return event->syswm.msg != nullptr && self->system_->KeepMessage(*event->syswm.msg);
  if (event->type == SDL_WINDOWEVENT && AsksForRepaint(event->window.event)) self->exposed_ = true;
  return 1;
}

SdlPlatform::SdlPlatform(const std::array<EmbeddedSlide, kSlideCount>& slides) : slides_(slides) {
  SetLibraryEnvironment();  // before any other thread runs
  slides_.StartDecoding();
  OpenWindowSystem();
  MakeWindow();
}

void SdlPlatform::OpenWindowSystem() {
  // Without a GPU, SDL on X11 would send the window surface through OpenGL (a software
  // renderer): start-up and drawing are slower, it takes far more memory, and the GL driver
  // writes a shader cache into the user's home. A plain shared-memory image is the fastest
  // path for copying a whole window's pixels on any X server, GPU or not.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // A click on the picture is a click, also the one that gives the window the focus. SDL
  // would drop a press that comes within 10 ms of the focus, as it reads them: with events
  // read in batches during a count, that would drop some focusing clicks and not others.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  ChooseVideoDrivers();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) Fatal(std::string("cannot open the display: ") + SDL_GetError());
  system_ = PickWindowSystem(SDL_GetCurrentVideoDriver());
  if (system_ == nullptr) {  // SDL draws into memory: the show would keep a core busy unseen
    SDL_Quit();
    Fatal(
        "cannot open the display: there is none to show the slides on (DISPLAY and WAYLAND_DISPLAY "
        "name none that answers)");
  }
  system_->Started();
  translator_.emplace(static_cast<WindowQueries&>(*this), system_->DoubleClicks(), system_->ReportsMotion());
  SDL_SetEventFilter(FilterEvent, this);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  // Typed characters whatever the desktop had when SDL started: on Wayland SDL starts none
  // where the seat had no keyboard yet and the compositor offers an on-screen one.
  SDL_StartTextInput();
}

void SdlPlatform::MakeWindow() {
  const std::string caption(kCaption);
  window_ = system_->MakeWindow(caption.c_str());
  if (window_ == nullptr) Fatal(std::string("cannot create the window: ") + SDL_GetError());
  system_->SetIcon(window_);
  // The window's surface is made ready while the workers still decode.
  surface_ = system_->SurfaceFor(window_);
  surface_->StartPreparing();
  const Status decoded = slides_.FinishDecoding();
  surface_->FinishPreparing();
  if (!decoded.ok()) Fatal(decoded.message());
  // Shown only now: a slide that cannot be decoded ends the program before any window appears.
  system_->ShowWindow(window_);
  press_times_ = system_->PressTimesFor(window_);
  translator_->WindowAppeared();
}

SdlPlatform::~SdlPlatform() { ReleaseWindowSystem(); }

void SdlPlatform::ReleaseWindowSystem() {
  // The program's own objects on the window system's connection go before SDL closes it.
  press_times_.reset();
  if (surface_ != nullptr) surface_->Release();
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (SDL_WasInit(0) != 0) SDL_Quit();
}

Status SdlPlatform::TakePicture(int holder, PictureRef* picture) {
  if (holder < 1 || holder > kSlideCount) {
    return Status::Error("there is no slide holder Image" + std::to_string(holder));
  }
  const Status decoded = slides_.Decode(holder);  // on the web, only now (slide_store.h)
  if (!decoded.ok()) return decoded;
  *picture = &slides_.picture(holder);
  return Status::Ok();
}

Status SdlPlatform::ShowPicture(PictureRef picture) {
  const DecodedPicture* slide = slides_.Decoded(picture);
  if (slide == nullptr) return Status::Error("the slide area was given a picture that is not a slide");
  current_ = slide;
  return Draw();
}

Status SdlPlatform::Draw() {
  if (!surface_->ReadyForDrawing()) {
    draw_pending_ = true;  // drawn as soon as the window system gives a surface back
    return Status::Ok();
  }
  draw_pending_ = false;
  SDL_Surface* target = surface_->ForDrawing();
  if (target == nullptr) return Status::Error(std::string("cannot draw: ") + SDL_GetError());
  const Status drawn = drawer_.Draw(current_, target);  // blank until loading shows the first slide
  return drawn.ok() ? surface_->Show() : drawn;
}

void SdlPlatform::RedrawIfAsked() {
  if (!exposed_ && !draw_pending_) return;
  exposed_ = false;
  const Status drawn = Draw();
  if (!drawn.ok()) Fatal(drawn.message());
}

bool SdlPlatform::GatherEvents() {
  // Translated as they are gathered, so that a quit among them is seen before the pump.
  // Only this gather's events are looked at for a quit: one gathered before already ended its
  // count, and a flood of moves queued over a count is not read again every few milliseconds.
  const auto already_queued = static_cast<std::ptrdiff_t>(ready_.size());
  SDL_PumpEvents();
  system_->PumpQueuedInput();
  surface_->TakeNews();
  if (press_times_ != nullptr) press_times_->TakeNews();
  SDL_Event sdl_event;
  SDL_Event next;
  while (SDL_PeepEvents(&sdl_event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
    const bool queued = SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1;
    translator_->Translate(sdl_event, &ready_, queued ? &next : nullptr);
  }
  RedrawIfAsked();
  return std::any_of(ready_.begin() + already_queued, ready_.end(), IsQuit);
}

void SdlPlatform::BeginPump() { GatherEvents(); }

bool SdlPlatform::NextEvent(Event* event) {
  // Only what was gathered as the pump began: a flood of input arriving while the handlers
  // run waits for the next pump instead of keeping this one going.
  if (ready_.empty()) return false;
  *event = ready_.front();
  ready_.pop_front();
  return true;
}

ScreenPlace SdlPlatform::ClientOrigin() {
  ScreenPlace origin;
  if (window_ != nullptr) SDL_GetWindowPosition(window_, &origin.x, &origin.y);
  return origin;
}

void SdlPlatform::ClientSize(int* width, int* height) {
  *width = kClientWidth;
  *height = kClientHeight;
  if (window_ != nullptr) SDL_GetWindowSize(window_, width, height);
}

void SdlPlatform::ClientPixelSize(int* width, int* height) {
  *width = kClientWidth;
  *height = kClientHeight;
  if (window_ != nullptr) SDL_GetWindowSizeInPixels(window_, width, height);
}

std::optional<std::uint32_t> SdlPlatform::TakeLeftPressTime() {
  if (press_times_ != nullptr) return press_times_->TakeLeftPressTime();
  return std::nullopt;
}

PointerReport SdlPlatform::ReadPointerReport(const SDL_SysWMmsg& msg) { return system_->ReadPointerReport(msg); }

std::optional<ScreenPlace> SdlPlatform::PointerOnScreen() {
  if (!system_->KnowsPointerOnScreen()) return std::nullopt;
  ScreenPlace place;
  SDL_GetGlobalMouseState(&place.x, &place.y);
  return place;
}

Status SdlPlatform::ClearWindow() {
  // The main window draws nothing of its own: the slide area covers all of it.
  return Status::Ok();
}

void SdlPlatform::EndProgram() {
  system_->EndProgram();
  std::abort();  // not reached: no system's end returns, which a call through the table does not say
}

void SdlPlatform::Fatal(const std::string& message) {
  std::fprintf(stderr, "tovan: %s\n", message.c_str());
  std::fflush(stderr);
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tovan", message.c_str(), nullptr);
  }
  slides_.StopDecoding();  // no worker may still be writing when the process goes
  ReleaseWindowSystem();
  std::exit(EXIT_FAILURE);
}

std::int64_t SdlPlatform::NowMicros() { return SteadyMicros(); }

void SdlPlatform::SpinUntil(std::int64_t deadline_micros) { SpinUntilMicros(deadline_micros); }

}  // namespace tovan
