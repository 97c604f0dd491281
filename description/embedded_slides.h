#pragma once
// The slides carried inside the program: the JPEG files slides/01.jpg .. 24.jpg, compiled in by
// cmake/EmbedSlides.cmake.

#include <array>
#include <cstddef>

#include "description/window_description.h"

namespace tovan {

struct EmbeddedSlide {
  const unsigned char* bytes;
  std::size_t size;
  const char* name;  // the file it was made from, for messages
};

// Entry i is slide i + 1, for holder Image<i + 1>.
extern const std::array<EmbeddedSlide, kSlideCount> kEmbeddedSlides;

}  // namespace tovan
