#include "reference_slides.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "description/embedded_slides.h"
#include "platform/slides/jpeg_decoder.h"
#include "description/window_description.h"

namespace e2e {
namespace {

// The player keeps a slide as its JPEG stores it, YCbCr with colour at half size, and turns
// it into pixels as it draws. The pixels a faithful display shows: JFIF's conversion, worked
// out here on its own, each colour sample covering its 2 x 2 pixels.
Image PixelsOf(const std::vector<std::uint8_t>& planes, int width, int height) {
  Image image(width, height);
  const int stride = tovan::LumaStride(width);
  const std::uint8_t* luma = planes.data();
  const std::uint8_t* blue = luma + static_cast<std::size_t>(stride) * height;
  const std::uint8_t* red = blue + static_cast<std::size_t>(stride / 2) * ((height + 1) / 2);
  const auto channel = [](double value) {
    return static_cast<unsigned char>(std::clamp(static_cast<int>(std::lround(value)), 0, 255));
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const double l = luma[y * stride + x];
      const double cb = blue[(y / 2) * (stride / 2) + x / 2] - 128.0;
      const double cr = red[(y / 2) * (stride / 2) + x / 2] - 128.0;
      unsigned char* pixel = &image.bgrx[(static_cast<std::size_t>(y) * width + x) * 4];
      pixel[0] = channel(l + 1.772 * cb);
      pixel[1] = channel(l - 0.344136 * cb - 0.714136 * cr);
      pixel[2] = channel(l + 1.402 * cr);
    }
  }
  return image;
}

}  // namespace

const std::vector<Image>& ReferenceSlides() {
  static const std::vector<Image> slides = [] {
    std::vector<Image> decoded;
    for (const tovan::EmbeddedSlide& slide : tovan::kEmbeddedSlides) {
      std::vector<std::uint8_t> planes(tovan::PlanarBytes(tovan::kSlideWidth, tovan::kSlideHeight));
      const tovan::Status status =
          tovan::DecodeJpeg(slide.bytes, slide.size, tovan::kSlideWidth, tovan::kSlideHeight, planes.data());
      if (!status.ok()) {
        std::fprintf(stderr, "tovan e2e: cannot decode %s: %s\n", slide.name, status.message().c_str());
        std::abort();
      }
      decoded.push_back(PixelsOf(planes, tovan::kSlideWidth, tovan::kSlideHeight));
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
