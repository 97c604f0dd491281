#include "reference_slides.h"

#include <cstdio>
#include <cstdlib>

#include "app/embedded_slides.h"
#include "app/jpeg_decoder.h"
#include "app/window_description.h"

namespace e2e {

const std::vector<Image>& ReferenceSlides() {
  static const std::vector<Image> slides = [] {
    std::vector<Image> decoded;
    for (const tovan::EmbeddedSlide& slide : tovan::kEmbeddedSlides) {
      Image image(tovan::kSlideWidth, tovan::kSlideHeight);
      const tovan::Status status = tovan::DecodeJpeg(slide.bytes, slide.size, image.width,
                                                     image.height, image.bgrx.data());
      if (!status.ok()) {
        std::fprintf(stderr, "tovan e2e: cannot decode %s: %s\n", slide.name, status.message().c_str());
        std::abort();
      }
      decoded.push_back(std::move(image));
    }
    return decoded;
  }();
  return slides;
}

const SlideMatcher& ReferenceMatcher() {
  static const SlideMatcher matcher(ReferenceSlides(), tovan::kClientWidth, tovan::kClientHeight);
  return matcher;
}

int Slot(int slot) { return ((slot % tovan::kSlideCount) + tovan::kSlideCount) % tovan::kSlideCount; }

}  // namespace e2e
