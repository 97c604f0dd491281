// The window's surface is passed to the X server by descriptor only where the server can take
// it and its pixels are the ones the slide area is drawn in; everywhere else SDL's surface
// serves, so a wrong yes shows garbled colours or loses the connection (a descriptor sent
// over TCP), and a wrong no loses the faster start-up.
#include <gtest/gtest.h>

#include <bit>

#include "platform/x11/x11_surface_choice.h"

namespace tovan {
namespace {

// A local X.Org server at depth 24, as most desktops run.
X11SurfaceOffer LocalServer() {
  X11SurfaceOffer offer;
  offer.unix_socket = true;
  offer.shm_major = 1;
  offer.shm_minor = 2;
  offer.channels_at_masks = true;
  offer.red_mask = 0xff0000;
  offer.green_mask = 0x00ff00;
  offer.blue_mask = 0x0000ff;
  offer.depth = 24;
  offer.bits_per_pixel = 32;
  offer.server_lsb_first = std::endian::native == std::endian::little;
  return offer;
}

TEST(X11SurfaceChoiceTest, TakenByDescriptorOnlyWhereServerAndPixelsAllow) {
  const struct {
    const char* name;
    void (*change)(X11SurfaceOffer&);
    bool by_descriptor;
  } cases[] = {
      {"local server, MIT-SHM 1.2, XRGB8888", [](X11SurfaceOffer&) {}, true},
      {"a later MIT-SHM", [](X11SurfaceOffer& o) { o.shm_minor = 3; }, true},
      {"a later major MIT-SHM", [](X11SurfaceOffer& o) { o.shm_major = 2, o.shm_minor = 0; }, true},
      // No descriptor passing.
      {"MIT-SHM 1.1 (System V segments only)", [](X11SurfaceOffer& o) { o.shm_minor = 1; }, false},
      {"no MIT-SHM", [](X11SurfaceOffer& o) { o.shm_major = 0, o.shm_minor = 0; }, false},
      {"over TCP (a remote or forwarded display)", [](X11SurfaceOffer& o) { o.unix_socket = false; }, false},
      // Pixels of another format than the slide area's.
      {"depth 16", [](X11SurfaceOffer& o) { o.depth = 16, o.bits_per_pixel = 16; }, false},
      {"depth 30", [](X11SurfaceOffer& o) { o.depth = 30, o.red_mask = 0x3ff00000; }, false},
      {"depth 32 (with alpha)", [](X11SurfaceOffer& o) { o.depth = 32; }, false},
      {"24-bit pixels packed in 3 bytes", [](X11SurfaceOffer& o) { o.bits_per_pixel = 24; }, false},
      {"blue and red swapped", [](X11SurfaceOffer& o) { o.red_mask = 0x0000ff, o.blue_mask = 0xff0000; }, false},
      {"colours from a palette (PseudoColor)", [](X11SurfaceOffer& o) { o.channels_at_masks = false; }, false},
      {"server's byte order not this machine's", [](X11SurfaceOffer& o) { o.server_lsb_first = !o.server_lsb_first; },
       false},
  };
  for (const auto& c : cases) {
    X11SurfaceOffer offer = LocalServer();
    c.change(offer);
    EXPECT_EQ(CanShareSurfaceByDescriptor(offer), c.by_descriptor) << c.name;
  }
}

}  // namespace
}  // namespace tovan
