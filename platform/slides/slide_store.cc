#include "platform/slides/slide_store.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/slides/jpeg_decoder.h"

namespace tovan {
namespace {

// Each slide is kept only as far as the slide area can ever show it: the rows of the client
// area (the area's bottom rows are never visible), and the area's width of each row (the
// decoder writes whole rows: 6 more columns).
constexpr int kKeptWidth = std::min(kSlideWidth, kPicture1Width);
constexpr int kKeptRows = std::min(kSlideHeight, kClientHeight);
constexpr std::size_t kKeptBytes = PlanarBytes(kSlideWidth, kKeptRows);

}  // namespace

SlideStore::SlideStore(const std::array<EmbeddedSlide, kSlideCount>& slides)
    // Left uninitialised: the decoder writes every byte, and touching all of it twice would be
    // a visible part of start-up.
    : slides_(slides), pixels_(kKeptBytes * kSlideCount) {
  results_.fill(Status::Error("not decoded"));
  for (int i = 0; i < kSlideCount; ++i) {
    pictures_[i] = Picture{i + 1};
    decoded_[i] = DecodedPicture{kKeptWidth, kKeptRows, LumaStride(kSlideWidth), pixels_.data() + kKeptBytes * i};
  }
}

const DecodedPicture* SlideStore::Decoded(PictureRef picture) const {
  // Found by where it lies, not by the holder it names: a picture that is not one of these
  // may name any holder at all.
  for (std::size_t i = 0; i < pictures_.size(); ++i) {
    if (picture == &pictures_[i]) return &decoded_[i];
  }
  return nullptr;
}

Status SlideStore::DecodeInto(int index) const {
  const EmbeddedSlide& slide = slides_[index];
  return DecodeJpeg(slide.bytes, slide.size, kSlideWidth, kSlideHeight, kKeptRows, pixels_.data() + kKeptBytes * index);
}

Status SlideStore::Named(int index, const Status& result) const {
  if (result.ok()) return result;
  return Status::Error("slide " + std::to_string(index + 1) + " (" + slides_[index].name +
                       ") cannot be decoded: " + result.message());
}

}  // namespace tovan
