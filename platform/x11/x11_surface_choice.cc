/*
 * Judges an already filled-in offer by comparisons alone; one failed condition rejects it.
 */
#include "platform/x11/x11_surface_choice.h"

#include <bit>

namespace tovan {

bool CanShareSurfaceByDescriptor(const X11SurfaceOffer& offer) {
  // Version 2.0 passes on its major number alone; 1.1 fails.
  const bool descriptors = offer.unix_socket && (offer.shm_major > 1 || (offer.shm_major == 1 && offer.shm_minor >= 2));
  // The masks fix channels within a pixel's value, not its bytes in memory, hence the byte-order
  // test.
  const bool xrgb8888 = offer.channels_at_masks && offer.depth == 24 && offer.bits_per_pixel == 32 &&
                        offer.red_mask == 0xff0000 && offer.green_mask == 0x00ff00 && offer.blue_mask == 0x0000ff &&
                        offer.server_lsb_first == (std::endian::native == std::endian::little);
  return descriptors && xrgb8888;
}

}  // namespace tovan
