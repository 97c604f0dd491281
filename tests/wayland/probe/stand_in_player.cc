// The harness's stand-in for the player: an SDL2 program that shows the player's slides and
// follows its controls as the rows expect them, so that the Wayland harness and its rows can
// be run and judged where the player itself does not run on Wayland yet:
//   tovan_wayland_tests --scale=1 --player=build/.../tovan_stand_in
// It is a test double, as plain as it can be: SDL's renderer draws the slides (decoded once,
// as the references are) at the output's scale, each pixel a block; a busy count sets the
// pace. It prints nothing in a normal run.
#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "description/window_description.h"
#include "reference_slides.h"

namespace {

enum class Run { kStartUp, kStopped, kForward, kBackward };
enum class Command { kNone, kRunForward, kRunBackward, kStepForward, kStepBack };

// The count of a start-up cycle, and of one in scrub mode, in microseconds.
constexpr double kStartUpCount = 1000001;
constexpr double kScrubCount = 10000;

struct Show {
  int slot = 0;
  Run run = Run::kStartUp;
  Run before_scrub = Run::kStartUp;
  bool scrubbing = false;
  double count = kStartUpCount;
  double pace_count = kStartUpCount;  // what the pointer last set, for the return from scrub mode
  int last_y = -1;
  Command command = Command::kNone;
  bool quit = false;
};

double CountAt(int x, int y) {
  const double user_x = tovan::kScaleWidth * x / tovan::kPicture1Width;
  const double user_y = tovan::kScaleHeight * y / tovan::kPicture1Height;
  return user_x * 30 * user_y;
}

Command CommandOf(char key) {
  switch (key) {
    case '+': case ',': return Command::kRunForward;
    case '-': return Command::kRunBackward;
    case '*': case ' ': case '.': return Command::kStepForward;
    case '/': return Command::kStepBack;
    default: return Command::kNone;
  }
}

// The slides a cycle moves the show, and how it runs on.
void Apply(Show* show) {
  const bool running = show->run == Run::kForward || show->run == Run::kBackward;
  int move = 0;
  switch (show->command) {
    case Command::kNone:
      move = show->run == Run::kBackward ? -1 : show->run == Run::kStopped ? 0 : 1;
      break;
    case Command::kRunForward:
      move = 2;
      show->run = Run::kForward;
      break;
    case Command::kRunBackward:
      move = -2;
      show->run = Run::kBackward;
      break;
    case Command::kStepForward:
    case Command::kStepBack:
      move = running ? 0 : show->command == Command::kStepForward ? 1 : -1;
      show->run = Run::kStopped;
      break;
  }
  show->command = Command::kNone;
  show->slot = ((show->slot + move) % tovan::kSlideCount + tovan::kSlideCount) % tovan::kSlideCount;
}

void Handle(const SDL_Event& event, Show* show) {
  switch (event.type) {
    case SDL_QUIT:
      show->quit = true;
      break;
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_ESCAPE) show->quit = true;
      break;
    case SDL_TEXTINPUT:
      for (const char* c = event.text.text; *c != '\0'; ++c) {
        if (CommandOf(*c) != Command::kNone) show->command = CommandOf(*c);
      }
      break;
    case SDL_MOUSEMOTION:
      if (show->scrubbing) {
        show->command = event.motion.y < show->last_y ? Command::kStepBack : Command::kStepForward;
      } else {
        show->pace_count = show->count = CountAt(event.motion.x, event.motion.y);
      }
      show->last_y = event.motion.y;
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.clicks >= 2) {
        show->quit = true;
      } else if (!show->scrubbing) {
        show->scrubbing = true;
        show->before_scrub = show->run;
        show->count = kScrubCount;
      } else {
        show->scrubbing = false;
        show->run = show->before_scrub;
        show->count = show->pace_count;
      }
      break;
    default:
      break;
  }
}

// Counts `microseconds` busily, reading events every millisecond or so; a quit ends it early.
void Count(double microseconds, Show* show) {
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const Uint64 start = SDL_GetPerformanceCounter();
  Uint64 polled = start;
  for (;;) {
    const Uint64 now = SDL_GetPerformanceCounter();
    if (now - polled >= frequency / 1000 || (now - start) * 1e6 >= microseconds * frequency) {
      SDL_Event event;
      while (SDL_PollEvent(&event)) Handle(event, show);
      polled = now;
    }
    if (show->quit || (now - start) * 1e6 >= microseconds * frequency) return;
  }
}

}  // namespace

int main(int, char**) {
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", "io.github.tovan.Tovan", 1);
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    SDL_Log("stand-in: %s", SDL_GetError());
    return 1;
  }
  const std::string caption(tovan::kCaption);
  SDL_Window* window = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                        tovan::kClientWidth, tovan::kClientHeight, SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (renderer == nullptr) {
    SDL_Log("stand-in: %s", SDL_GetError());
    return 1;
  }
  SDL_SetWindowMinimumSize(window, tovan::kClientWidth, tovan::kClientHeight);
  SDL_SetWindowMaximumSize(window, tovan::kClientWidth, tovan::kClientHeight);
  SDL_StartTextInput();

  std::vector<SDL_Texture*> slides;
  for (const e2e::Image& slide : e2e::ReferenceSlides()) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC,
                                             tovan::kClientWidth, tovan::kClientHeight);
    SDL_UpdateTexture(texture, nullptr, slide.bgrx.data(), slide.width * 4);
    slides.push_back(texture);
  }
  const auto draw = [&](int slot) {
    SDL_RenderCopy(renderer, slides[slot], nullptr, nullptr);
    SDL_RenderPresent(renderer);
  };

  Show show;
  draw(show.slot);
  show.slot = 1;  // the first cycle shows slide 2
  while (!show.quit) {
    draw(show.slot);
    Count(show.count, &show);
    if (!show.quit) Apply(&show);
  }
  SDL_Quit();
  return 0;
}
