#include "app/slide_store.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "app/jpeg_decoder.h"

namespace tovan {
namespace {

constexpr int kSlideStride = kSlideWidth * 4;
constexpr std::size_t kSlideBytes = static_cast<std::size_t>(kSlideStride) * kSlideHeight;

}  // namespace

SlideStore::SlideStore(const std::array<EmbeddedSlide, kSlideCount>& slides)
    // Left uninitialised: the decoder writes every byte, and touching 72 MiB twice would be
    // a visible part of start-up.
    : slides_(slides), pixels_(kSlideBytes * kSlideCount) {
  results_.fill(Status::Error("not decoded"));
  for (int i = 0; i < kSlideCount; ++i) {
    pictures_[i] = Picture{i + 1, kSlideWidth, kSlideHeight, kSlideStride,
                           pixels_.data() + kSlideBytes * i};
  }
}

SlideStore::~SlideStore() { FinishDecoding(); }

void SlideStore::StartDecoding() {
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const int worker_count = std::min(cores, kSlideCount);
  for (int i = 0; i < worker_count; ++i) workers_.emplace_back([this] { DecodeSlides(); });
}

void SlideStore::DecodeSlides() {
  for (int i = next_slide_++; i < kSlideCount; i = next_slide_++) {
    const EmbeddedSlide& slide = slides_[i];
    std::uint8_t* out = pixels_.data() + kSlideBytes * i;
    results_[i] = DecodeJpeg(slide.bytes, slide.size, kSlideWidth, kSlideHeight, out);
  }
}

Status SlideStore::FinishDecoding() {
  for (std::thread& worker : workers_) worker.join();
  workers_.clear();
  if (next_slide_ == 0) DecodeSlides();  // never started: decode here
  for (int i = 0; i < kSlideCount; ++i) {
    if (!results_[i].ok()) {
      return Status::Error("slide " + std::to_string(i + 1) + " (" + slides_[i].name +
                           ") cannot be decoded: " + results_[i].message());
    }
  }
  return Status::Ok();
}

}  // namespace tovan
