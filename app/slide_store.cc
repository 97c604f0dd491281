#include "app/slide_store.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "app/jpeg_decoder.h"

namespace tovan {
namespace {

// Each slide is kept only as far as the slide area can ever show it: the area's width, and
// the rows of the client area (the area's bottom rows are never visible). Those 6 columns
// and 32 rows of 24 slides are 3.4 MiB that nothing would ever draw.
constexpr int kKeptWidth = std::min(kSlideWidth, kPicture1Width);
constexpr int kKeptHeight = std::min(kSlideHeight, kClientHeight);
constexpr int kKeptStride = kKeptWidth * 4;
constexpr std::size_t kKeptBytes = static_cast<std::size_t>(kKeptStride) * kKeptHeight;

// The compressed slide is read once, by its decoding. Its pages, part of the program's file,
// need not stay resident after that: at start-up every megabyte counts twice, once when it
// is faulted in and once in the peak.
void ReleaseCompressedCopy(const unsigned char* bytes, std::size_t size) {
#if defined(__linux__)
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = (reinterpret_cast<std::uintptr_t>(bytes) + page - 1) & ~(page - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(bytes) + size) & ~(page - 1);
  if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
#else
  (void)bytes, (void)size;
#endif
}

}  // namespace

SlideStore::SlideStore(const std::array<EmbeddedSlide, kSlideCount>& slides)
    // Left uninitialised: the decoder writes every byte, and touching 72 MiB twice would be
    // a visible part of start-up.
    : slides_(slides), pixels_(kKeptBytes * kSlideCount) {
  results_.fill(Status::Error("not decoded"));
  for (int i = 0; i < kSlideCount; ++i) {
    pictures_[i] = Picture{i + 1, kKeptWidth, kKeptHeight, kKeptStride, pixels_.data() + kKeptBytes * i};
  }
}

SlideStore::~SlideStore() { StopDecoding(); }

void SlideStore::StartDecoding() {
  // One core is left to the window system: the caller brings the window up meanwhile, and
  // its every request waits on the display server, which needs a core to answer. With all
  // cores decoding, a 2-core machine took some 50 ms longer to open the display. The caller
  // joins in once it is done (FinishDecoding).
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const int worker_count = std::clamp(cores - 1, 1, kSlideCount);
  for (int i = 0; i < worker_count; ++i) workers_.emplace_back([this] { DecodeSlides(); });
}

void SlideStore::DecodeSlides() {
  for (int i = next_slide_++; i < kSlideCount; i = next_slide_++) {
    const EmbeddedSlide& slide = slides_[i];
    std::uint8_t* out = pixels_.data() + kKeptBytes * i;
    results_[i] = DecodeJpeg(slide.bytes, slide.size, kSlideWidth, kSlideHeight, kKeptWidth,
                             kKeptHeight, out);
    ReleaseCompressedCopy(slide.bytes, slide.size);
  }
}

Status SlideStore::FinishDecoding() {
  DecodeSlides();  // the caller has nothing better to do: it takes slides no worker has taken
  JoinWorkers();
  for (int i = 0; i < kSlideCount; ++i) {
    if (!results_[i].ok()) {
      return Status::Error("slide " + std::to_string(i + 1) + " (" + slides_[i].name +
                           ") cannot be decoded: " + results_[i].message());
    }
  }
  return Status::Ok();
}

void SlideStore::StopDecoding() {
  next_slide_ = kSlideCount;
  JoinWorkers();
}

void SlideStore::JoinWorkers() {
  for (std::thread& worker : workers_) worker.join();
  workers_.clear();
}

}  // namespace tovan
