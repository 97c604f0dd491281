#include "platform/drawing/slide_drawing.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "platform/slides/jpeg_decoder.h"
#include "platform/drawing/slide_colours_avx2.h"

namespace tovan {
namespace {

// SDL converts whole groups of this many pixels of a row with vector instructions, exactly.
// The rest of a row it converts one pixel at a time through a table that holds only part of
// the full range's results: a bright pixel beside a strongly coloured one comes out wrong
// (black instead of white, say).
constexpr int kVectorPixels = 32;

Status DrawError() { return Status::Error(std::string("cannot draw the slide: ") + SDL_GetError()); }

}  // namespace

SlideDrawer::SlideDrawer(bool use_avx2) : use_avx2_(use_avx2 && CanConvertSlideAvx2()) {
  SDL_SetYUVConversionMode(SDL_YUV_CONVERSION_JPEG);
}

Status SlideDrawer::Draw(const DecodedPicture& slide, SDL_Surface* surface) {
  const int width = std::min(slide.width, surface->w);
  const int rows = std::min(slide.height, surface->h);
  if (use_avx2_ && surface->format->format == SDL_PIXELFORMAT_XRGB8888 && width >= 32 && rows > 0) {
    ConvertSlideAvx2(slide, width, rows, static_cast<std::uint8_t*>(surface->pixels), surface->pitch);
    return Status::Ok();
  }
  const int vector_width = width / kVectorPixels * kVectorPixels;
  if (vector_width > 0) {
    // The planes' layout fixes the rows SDL converts: all of them. Straight into the surface
    // when it has room for them; else (a window manager that would not give the window its
    // size) into a surface of their own, with the part that fits copied over.
    if (surface->h >= slide.height) {
      if (SDL_ConvertPixels(vector_width, slide.height, SDL_PIXELFORMAT_IYUV, slide.planes, slide.stride,
                            surface->format->format, surface->pixels, surface->pitch) != 0) {
        return DrawError();
      }
    } else {
      SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, vector_width, slide.height, 32, SDL_PIXELFORMAT_XRGB8888);
      if (whole == nullptr) return DrawError();
      const bool drawn = SDL_ConvertPixels(vector_width, slide.height, SDL_PIXELFORMAT_IYUV, slide.planes, slide.stride,
                                           whole->format->format, whole->pixels, whole->pitch) == 0 &&
                         SDL_BlitSurface(whole, nullptr, surface, nullptr) == 0;
      SDL_FreeSurface(whole);
      if (!drawn) return DrawError();
    }
  }
  if (vector_width < width && rows > 0) return DrawLastColumns(slide, vector_width, width, rows, surface);
  return Status::Ok();
}

// Columns [first, end) of the top `rows` rows, too few for a group: a whole group of columns
// that takes them in (there is one in every picture at least 32 pixels wide: its rows are
// whole blocks of 16) is copied out as a small picture of its own, converted, and the columns
// wanted copied into the surface.
Status SlideDrawer::DrawLastColumns(const DecodedPicture& slide, int first, int end, int rows, SDL_Surface* surface) {
  // Even, so that the strip's colour samples start with its pixels.
  const int strip_end = std::min(slide.stride, std::max((end + 1) / 2 * 2, kVectorPixels));
  const int strip_first = std::max(0, strip_end - kVectorPixels);
  const int strip_width = strip_end - strip_first;
  const int colour_rows = (rows + 1) / 2;
  const std::size_t luma_bytes = static_cast<std::size_t>(strip_width) * rows;
  const std::size_t colour_bytes = static_cast<std::size_t>(strip_width / 2) * colour_rows;
  strip_planes_.resize(luma_bytes + 2 * colour_bytes);

  const std::uint8_t* luma = slide.planes;
  const std::uint8_t* blue = luma + BluePlaneOffset(slide.stride, slide.height);
  const std::uint8_t* red = luma + RedPlaneOffset(slide.stride, slide.height);
  std::uint8_t* strip = strip_planes_.data();
  for (int y = 0; y < rows; ++y) {
    std::memcpy(strip + static_cast<std::size_t>(y) * strip_width,
                luma + static_cast<std::size_t>(y) * slide.stride + strip_first, static_cast<std::size_t>(strip_width));
  }
  for (int y = 0; y < colour_rows; ++y) {
    const std::size_t from = static_cast<std::size_t>(y) * (slide.stride / 2) + strip_first / 2;
    const std::size_t to = static_cast<std::size_t>(y) * (strip_width / 2);
    std::memcpy(strip + luma_bytes + to, blue + from, static_cast<std::size_t>(strip_width / 2));
    std::memcpy(strip + luma_bytes + colour_bytes + to, red + from, static_cast<std::size_t>(strip_width / 2));
  }

  if (strip_end == end && strip_first <= first) {
    // The group ends where the wanted columns do (as with every slide): straight into the
    // surface. Its first columns come out as they already are.
    auto* at = static_cast<std::uint8_t*>(surface->pixels) +
               static_cast<std::ptrdiff_t>(strip_first) * surface->format->BytesPerPixel;
    if (SDL_ConvertPixels(strip_width, rows, SDL_PIXELFORMAT_IYUV, strip, strip_width, surface->format->format, at,
                          surface->pitch) != 0) {
      return DrawError();
    }
    return Status::Ok();
  }
  strip_pixels_.resize(static_cast<std::size_t>(strip_width) * rows);
  const int pitch = strip_width * 4;
  if (SDL_ConvertPixels(strip_width, rows, SDL_PIXELFORMAT_IYUV, strip, strip_width, SDL_PIXELFORMAT_XRGB8888,
                        strip_pixels_.data(), pitch) != 0) {
    return DrawError();
  }
  SDL_Surface* converted =
      SDL_CreateRGBSurfaceWithFormatFrom(strip_pixels_.data(), strip_width, rows, 32, pitch, SDL_PIXELFORMAT_XRGB8888);
  if (converted == nullptr) return DrawError();
  SDL_Rect wanted{first - strip_first, 0, end - first, rows};
  SDL_Rect at{first, 0, end - first, rows};
  const bool drawn = SDL_BlitSurface(converted, &wanted, surface, &at) == 0;
  SDL_FreeSurface(converted);  // the structure only: the pixels are strip_pixels_
  return drawn ? Status::Ok() : DrawError();
}

}  // namespace tovan
