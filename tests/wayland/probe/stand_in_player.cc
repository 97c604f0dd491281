// The harness's stand-in for the player: an SDL2 program that shows the player's slides and
// follows its controls as the rows expect them, so that the Wayland harness and its rows can
// be judged apart from the player (a row that fails against both points at the harness, one
// that fails against the player alone at the player):
//   tovan_wayland_tests --scale=1 --player=build/.../tovan_stand_in
// It is a test double, as plain as it can be: SDL makes the window and reads the input; the
// 24 slides (decoded once, as the references are) are drawn in advance into a wl_shm buffer
// each at the output's scale, each pixel a block, and a cycle shows one by attaching it to
// SDL's surface, so that showing a slide costs next to nothing whatever the scale and the
// machine's load. A busy count sets the pace. It prints nothing in a normal run.
#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "description/window_description.h"
#include "reference_slides.h"

namespace {

// The slides in wl_shm buffers at the output's scale, on SDL's connection with an event
// queue of their own.
struct Slides {
  wl_display* display = nullptr;
  wl_surface* surface = nullptr;
  wl_event_queue* queue = nullptr;
  wl_shm* shm = nullptr;
  int scale = 1;
  std::vector<wl_buffer*> buffers;
};

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
  auto* slides = static_cast<Slides*>(data);
  if (std::strcmp(interface, wl_shm_interface.name) == 0) {
    slides->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  }
}
void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}
constexpr wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

// The output's scale, as SDL's window (made for high density) has it in pixels.
bool MakeSlides(SDL_Window* window, Slides* slides) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND) return false;
  slides->display = info.info.wl.display;
  slides->surface = info.info.wl.surface;
  slides->queue = wl_display_create_queue(slides->display);
  auto* display = static_cast<wl_display*>(wl_proxy_create_wrapper(slides->display));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(display), slides->queue);
  wl_registry* registry = wl_display_get_registry(display);
  wl_proxy_wrapper_destroy(display);
  wl_registry_add_listener(registry, &kRegistryListener, slides);
  wl_display_roundtrip_queue(slides->display, slides->queue);
  if (slides->shm == nullptr) return false;
  int pixels_wide = 0;
  SDL_GetWindowSizeInPixels(window, &pixels_wide, nullptr);
  slides->scale = pixels_wide / tovan::kClientWidth;
  const int s = slides->scale;
  const int width = s * tovan::kClientWidth, height = s * tovan::kClientHeight;
  const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
  const int fd = memfd_create("tovan-stand-in-slides", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, static_cast<off_t>(bytes * tovan::kSlideCount)) != 0) return false;
  auto* memory =
      static_cast<std::uint8_t*>(mmap(nullptr, bytes * tovan::kSlideCount, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
  if (memory == MAP_FAILED) return false;
  wl_shm_pool* pool = wl_shm_create_pool(slides->shm, fd, static_cast<std::int32_t>(bytes * tovan::kSlideCount));
  for (int i = 0; i < tovan::kSlideCount; ++i) {
    const e2e::Image& slide = e2e::ReferenceSlides()[i];
    std::uint8_t* to = memory + bytes * i;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x, to += 4) std::memcpy(to, slide.Pixel(x / s, y / s), 4);
    }
    slides->buffers.push_back(wl_shm_pool_create_buffer(pool, static_cast<std::int32_t>(bytes * i), width, height,
                                                        width * 4, WL_SHM_FORMAT_XRGB8888));
  }
  wl_shm_pool_destroy(pool);
  close(fd);
  return true;
}

void Draw(Slides* slides, int slot) {
  wl_surface_attach(slides->surface, slides->buffers[slot], 0, 0);
  wl_surface_set_buffer_scale(slides->surface, slides->scale);
  wl_surface_damage_buffer(slides->surface, 0, 0, INT32_MAX, INT32_MAX);
  wl_surface_commit(slides->surface);
  // At the fastest pace the show commits far more often than the compositor reads: waiting
  // until the socket takes the requests keeps libwayland's buffer from filling, which would
  // end the connection.
  pollfd writable{wl_display_get_fd(slides->display), POLLOUT, 0};
  while (wl_display_flush(slides->display) < 0 && errno == EAGAIN) poll(&writable, 1, -1);
  wl_display_dispatch_queue_pending(slides->display, slides->queue);  // the buffers' releases
}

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
    case '+':
    case ',':
      return Command::kRunForward;
    case '-':
      return Command::kRunBackward;
    case '*':
    case ' ':
    case '.':
      return Command::kStepForward;
    case '/':
      return Command::kStepBack;
    default:
      return Command::kNone;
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
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    SDL_Log("stand-in: %s", SDL_GetError());
    return 1;
  }
  const std::string caption(tovan::kCaption);
  SDL_Window* window = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                        tovan::kClientWidth, tovan::kClientHeight, SDL_WINDOW_ALLOW_HIGHDPI);
  Slides slides;
  if (window == nullptr || !MakeSlides(window, &slides)) {
    SDL_Log("stand-in: no Wayland window to draw in: %s", SDL_GetError());
    return 1;
  }
  SDL_SetWindowMinimumSize(window, tovan::kClientWidth, tovan::kClientHeight);
  SDL_SetWindowMaximumSize(window, tovan::kClientWidth, tovan::kClientHeight);
  SDL_StartTextInput();

  Show show;
  Draw(&slides, show.slot);
  show.slot = 1;  // the first cycle shows slide 2
  while (!show.quit) {
    Draw(&slides, show.slot);
    Count(show.count, &show);
    if (!show.quit) Apply(&show);
  }
  SDL_Quit();
  return 0;
}
