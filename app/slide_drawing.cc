#include "app/slide_drawing.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace tovan {
namespace {

// SDL converts whole groups of this many pixels of a row with vector instructions, exactly.
// The rest of a row it converts one pixel at a time through a table that holds only part of
// the full range's results: a bright pixel beside a strongly coloured one comes out wrong
// (black instead of white, say). Those last columns are converted here instead.
constexpr int kVectorPixels = 32;

Status DrawError() { return Status::Error(std::string("cannot draw the slide: ") + SDL_GetError()); }

std::uint8_t Clamp(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

// Columns [first, end) of the top `rows` rows, converted as JFIF defines it (full range,
// each colour sample covering its 2 x 2 pixels), into `tail`, a surface of end - first
// columns in XRGB8888.
void ConvertColumns(const Picture& slide, int first, int end, int rows, SDL_Surface* tail) {
  const std::uint8_t* luma = slide.pixels;
  const std::uint8_t* blue = luma + static_cast<std::size_t>(slide.stride) * slide.height;
  const std::uint8_t* red = blue + static_cast<std::size_t>(slide.stride / 2) * ((slide.height + 1) / 2);
  for (int y = 0; y < rows; ++y) {
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(tail->pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * tail->pitch);
    for (int x = first; x < end; ++x) {
      const int l = luma[static_cast<std::size_t>(y) * slide.stride + x];
      const std::size_t colour = static_cast<std::size_t>(y / 2) * (slide.stride / 2) + x / 2;
      const int cb = blue[colour] - 128, cr = red[colour] - 128;
      // 1.402, 0.344136, 0.714136 and 1.772 in sixteenths of a thousandth, rounded.
      const std::uint8_t r = Clamp(l + ((91881 * cr + 32768) >> 16));
      const std::uint8_t g = Clamp(l + ((-22554 * cb - 46802 * cr + 32768) >> 16));
      const std::uint8_t b = Clamp(l + ((116130 * cb + 32768) >> 16));
      out[x - first] = (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
    }
  }
}

}  // namespace

void UseSlideColours() { SDL_SetYUVConversionMode(SDL_YUV_CONVERSION_JPEG); }

Status DrawSlide(const Picture& slide, SDL_Surface* frame) {
  const int width = std::min(slide.width, frame->w);
  const int rows = std::min(slide.height, frame->h);
  const int vector_width = width / kVectorPixels * kVectorPixels;
  if (vector_width > 0) {
    // The planes' layout fixes the rows SDL converts: all of them. Straight into the frame
    // when it has room for them; else (a window manager that would not give the window its
    // size) into a frame of their own, with the part that fits copied over.
    if (frame->h >= slide.height) {
      if (SDL_ConvertPixels(vector_width, slide.height, SDL_PIXELFORMAT_IYUV, slide.pixels, slide.stride,
                            frame->format->format, frame->pixels, frame->pitch) != 0) {
        return DrawError();
      }
    } else {
      SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, vector_width, slide.height, 32,
                                                          SDL_PIXELFORMAT_XRGB8888);
      if (whole == nullptr) return DrawError();
      const bool drawn = SDL_ConvertPixels(vector_width, slide.height, SDL_PIXELFORMAT_IYUV, slide.pixels,
                                           slide.stride, whole->format->format, whole->pixels, whole->pitch) == 0 &&
                         SDL_BlitSurface(whole, nullptr, frame, nullptr) == 0;
      SDL_FreeSurface(whole);
      if (!drawn) return DrawError();
    }
  }
  if (vector_width < width && rows > 0) {
    SDL_Surface* tail = SDL_CreateRGBSurfaceWithFormat(0, width - vector_width, rows, 32, SDL_PIXELFORMAT_XRGB8888);
    if (tail == nullptr) return DrawError();
    ConvertColumns(slide, vector_width, width, rows, tail);
    SDL_Rect at{vector_width, 0, width - vector_width, rows};
    const bool drawn = SDL_BlitSurface(tail, nullptr, frame, &at) == 0;
    SDL_FreeSurface(tail);
    if (!drawn) return DrawError();
  }
  return Status::Ok();
}

}  // namespace tovan
