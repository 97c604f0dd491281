#include "platform/drawing/slide_area_drawing.h"

#include <SDL.h>

#include <string>

#include "description/window_description.h"
#include "platform/drawing/slide_colours_avx2.h"

namespace tovan {
namespace {

Status DrawError() { return Status::Error(std::string("cannot draw the slide: ") + SDL_GetError()); }

// Black over the surface, or over the parts of it right of and below the area.
bool FillOutside(SDL_Surface* surface, const DrawnSlideArea* area) {
  const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
  if (area == nullptr) return SDL_FillRect(surface, nullptr, black) == 0;
  bool filled = true;
  if (area->width < surface->w) {
    const SDL_Rect right{area->width, 0, surface->w - area->width, surface->h};
    filled = SDL_FillRect(surface, &right, black) == 0;
  }
  if (area->visible_rows < surface->h) {
    const SDL_Rect below{0, area->visible_rows, area->width, surface->h - area->visible_rows};
    filled = SDL_FillRect(surface, &below, black) == 0 && filled;
  }
  return filled;
}

// A surface of `width` x `height` in `format`, made anew only where the one kept differs.
bool KeepSurface(SDL_Surface** kept, int width, int height, Uint32 format) {
  if (*kept != nullptr && (*kept)->w == width && (*kept)->h == height && (*kept)->format->format == format) {
    return true;
  }
  SDL_FreeSurface(*kept);
  *kept = SDL_CreateRGBSurfaceWithFormat(0, width, height, SDL_BITSPERPIXEL(format), format);
  return *kept != nullptr;
}

}  // namespace

SlideAreaDrawer::SlideAreaDrawer(bool use_avx2)
    : use_avx2_(use_avx2 && CanConvertSlideAvx2()),
      unscaled_(use_avx2),
      area_(FitSlideArea(kClientWidth, kClientHeight)) {}

SlideAreaDrawer::~SlideAreaDrawer() {
  SDL_FreeSurface(converted_);
  SDL_FreeSurface(stretched_);
}

Status SlideAreaDrawer::Draw(const DecodedPicture* slide, SDL_Surface* surface) {
  area_ = FitSlideArea(surface->w, surface->h);
  if (slide == nullptr) return FillOutside(surface, nullptr) ? Status::Ok() : DrawError();
  const Status drawn = area_.unscaled() ? unscaled_.Draw(*slide, surface) : DrawScaled(*slide, surface);
  if (!drawn.ok()) return drawn;
  return FillOutside(surface, &area_) ? Status::Ok() : DrawError();
}

Status SlideAreaDrawer::DrawScaled(const DecodedPicture& slide, SDL_Surface* surface) {
  if (!use_avx2_ || surface->format->format != SDL_PIXELFORMAT_XRGB8888 || slide.width < 32) {
    return StretchWithSdl(slide, surface);
  }
  if (scaler_ == nullptr || scaler_->width() != area_.width || scaler_->rows() != area_.visible_rows ||
      scaler_->source_width() != slide.width || scaler_->source_rows() != slide.height) {
    scaler_ = std::make_unique<SlideScalerAvx2>(slide.width, slide.height, area_.width, area_.visible_rows);
  }
  scaler_->Draw(slide, static_cast<std::uint8_t*>(surface->pixels), surface->pitch);
  return Status::Ok();
}

Status SlideAreaDrawer::StretchWithSdl(const DecodedPicture& slide, SDL_Surface* surface) {
  // Converted into the window surface's own format, where SDL converts into it, so that the
  // stretch goes straight into the window's pixels: a browser's canvas takes R, G, B, A in
  // that order, and a pass to change the order of every device pixel would cost as much as
  // the stretch.
  const Uint32 format = SDL_ISPIXELFORMAT_FOURCC(surface->format->format) || surface->format->BitsPerPixel != 32
                            ? static_cast<Uint32>(SDL_PIXELFORMAT_XRGB8888)
                            : surface->format->format;
  if (!KeepSurface(&converted_, slide.width, slide.height, format)) return DrawError();
  const Status converted = unscaled_.Draw(slide, converted_);
  if (!converted.ok()) return converted;
  const bool whole = area_.whole_scale() > 0;
  SDL_Rect to{0, 0, area_.width, area_.visible_rows};
  if (surface->format->format == converted_->format->format) {
    const int stretched = whole ? SDL_SoftStretch(converted_, nullptr, surface, &to)
                                : SDL_SoftStretchLinear(converted_, nullptr, surface, &to);
    return stretched == 0 ? Status::Ok() : DrawError();
  }
  if (!KeepSurface(&stretched_, area_.width, area_.visible_rows, SDL_PIXELFORMAT_XRGB8888)) return DrawError();
  const int stretched = whole ? SDL_SoftStretch(converted_, nullptr, stretched_, nullptr)
                              : SDL_SoftStretchLinear(converted_, nullptr, stretched_, nullptr);
  if (stretched != 0 || SDL_BlitSurface(stretched_, nullptr, surface, &to) != 0) return DrawError();
  return Status::Ok();
}

}  // namespace tovan
