// The slide store in the browser, where the program has one thread, the page's: each slide is
// decoded as its holder is taken (Decode), one at a time, with the page's events handled in
// between by the loading's pumps. The window is up before any slide decodes, and slide 1 is on
// screen while the other 23 decode, as it is the first one taken.
#include "platform/slides/slide_store.h"

#include <algorithm>
#include <string>

namespace tovan {
namespace {

// As on the desktop: each slide kept only as far as the slide area can ever show it.
constexpr int kKeptWidth = std::min(kSlideWidth, kPicture1Width);
constexpr int kKeptRows = std::min(kSlideHeight, kClientHeight);
constexpr std::size_t kKeptBytes = PlanarBytes(kSlideWidth, kKeptRows);

}  // namespace

SlideStore::SlideStore(const std::array<EmbeddedSlide, kSlideCount>& slides)
    : slides_(slides), pixels_(kKeptBytes * kSlideCount) {
  results_.fill(Status::Error("not decoded"));
  for (int i = 0; i < kSlideCount; ++i) {
    pictures_[i] = Picture{i + 1};
    decoded_[i] = DecodedPicture{kKeptWidth, kKeptRows, LumaStride(kSlideWidth), pixels_.data() + kKeptBytes * i};
  }
}

SlideStore::~SlideStore() = default;

const DecodedPicture* SlideStore::Decoded(PictureRef picture) const {
  for (std::size_t i = 0; i < pictures_.size(); ++i) {
    if (picture == &pictures_[i]) return &decoded_[i];
  }
  return nullptr;
}

// Nothing decodes ahead: the slides decode as they are taken.
void SlideStore::StartDecoding() {}
Status SlideStore::FinishDecoding() { return Status::Ok(); }
void SlideStore::StopDecoding() {}

Status SlideStore::Decode(int holder) {
  const int i = holder - 1;
  if (!results_[i].ok()) {
    const EmbeddedSlide& slide = slides_[i];
    results_[i] = DecodeJpeg(slide.bytes, slide.size, kSlideWidth, kSlideHeight, kKeptRows,
                             pixels_.data() + kKeptBytes * i);
  }
  return Named(i, results_[i]);
}

Status SlideStore::Named(int index, const Status& result) const {
  if (result.ok()) return result;
  return Status::Error("slide " + std::to_string(index + 1) + " (" + slides_[index].name +
                       ") cannot be decoded: " + result.message());
}

}  // namespace tovan
