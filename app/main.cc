// Program entry: the platform builds the window with the slides decoded, then its first
// activation runs the show until a handler ends the program.
#include <SDL_main.h>  // on some systems SDL supplies the real entry point and calls this main

#include "app/embedded_slides.h"
#include "platform/sdl_platform.h"
#include "app/tovan_kidney.h"

int main(int /*argc*/, char* /*argv*/[]) {
  tovan::SdlPlatform platform(tovan::kEmbeddedSlides);
  tovan::TovanKidney window(platform);
  window.Form_Activate();
}
