#include "platform/slides/slide_store.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "platform/slides/jpeg_decoder.h"

namespace tovan {
namespace {

// Each slide is kept only as far as the slide area can ever show it: the rows of the client
// area (the area's bottom rows are never visible), and the area's width of each row (the
// decoder writes whole rows: 6 more columns).
constexpr int kKeptWidth = std::min(kSlideWidth, kPicture1Width);
constexpr int kKeptRows = std::min(kSlideHeight, kClientHeight);
constexpr std::size_t kKeptBytes = PlanarBytes(kSlideWidth, kKeptRows);

// The compressed slides are read once, by their decoding. Their pages, part of the program's
// file, need not stay resident after that: at start-up every megabyte counts twice, once when
// it is faulted in and once in the peak.
void ReleasePages(const unsigned char* bytes, std::size_t size) {
#if defined(__linux__)
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = (reinterpret_cast<std::uintptr_t>(bytes) + page - 1) & ~(page - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(bytes) + size) & ~(page - 1);
  if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
#else
  (void)bytes, (void)size;
#endif
}

// Slides [first, end): in one piece where the build laid them out one after another, as it
// usually does (with only their size constants and some alignment between them: 33 to 64
// bytes in a GCC build), else one by one.
void ReleaseCompressedCopies(const std::array<EmbeddedSlide, kSlideCount>& slides, int first, int end) {
  constexpr std::uintptr_t kMostBetweenSlides = 256;
  const auto address = [](const unsigned char* bytes) { return reinterpret_cast<std::uintptr_t>(bytes); };
  bool in_one_piece = true;
  for (int i = first + 1; i < end; ++i) {
    const std::uintptr_t previous_end = address(slides[i - 1].bytes) + slides[i - 1].size;
    in_one_piece = in_one_piece && address(slides[i].bytes) >= previous_end &&
                   address(slides[i].bytes) - previous_end <= kMostBetweenSlides;
  }
  if (in_one_piece) {
    const EmbeddedSlide& last = slides[end - 1];
    ReleasePages(slides[first].bytes, address(last.bytes) + last.size - address(slides[first].bytes));
    return;
  }
  for (int i = first; i < end; ++i) ReleasePages(slides[i].bytes, slides[i].size);
}

}  // namespace

SlideStore::SlideStore(const std::array<EmbeddedSlide, kSlideCount>& slides)
    // Left uninitialised: the decoder writes every byte, and touching 26 MiB twice would be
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

SlideStore::~SlideStore() { StopDecoding(); }

void SlideStore::StartDecoding() {
  // One core is left to the window system: the caller brings the window up meanwhile, and
  // its every request waits on the display server, which needs a core to answer: with all
  // cores decoding, a 2-core machine opens the display markedly later. The caller joins in
  // once it is done (FinishDecoding).
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const int worker_count = std::clamp(cores - 1, 1, kSlideCount);
  for (int i = 0; i < worker_count; ++i) workers_.emplace_back([this] { DecodeSlides(); });
}

void SlideStore::DecodeSlides() {
  for (int i = next_slide_++; i < kSlideCount; i = next_slide_++) {
    const EmbeddedSlide& slide = slides_[i];
    std::uint8_t* out = pixels_.data() + kKeptBytes * i;
    results_[i] = DecodeJpeg(slide.bytes, slide.size, kSlideWidth, kSlideHeight, kKeptRows, out);
    // Released a batch at a time, once all of the batch is decoded: each release makes every
    // core running the program drop its cached address translations, and on a virtual
    // machine that slows the other threads: a release for every slide delays slide 1 where a
    // batch of 8 does not, and does not raise the peak either.
    const int batch = i / kSlidesPerRelease;
    const int first = batch * kSlidesPerRelease, end = std::min(first + kSlidesPerRelease, kSlideCount);
    if (++decoded_in_batch_[batch] == end - first) ReleaseCompressedCopies(slides_, first, end);
  }
}

Status SlideStore::FinishDecoding() {
  DecodeSlides();  // the caller has nothing better to do: it takes slides no worker has taken
  JoinWorkers();
  for (int i = 0; i < kSlideCount; ++i) {
    if (!results_[i].ok()) return Named(i, results_[i]);
  }
  return Status::Ok();
}

Status SlideStore::Decode(int holder) { return Named(holder - 1, results_[holder - 1]); }

Status SlideStore::Named(int index, const Status& result) const {
  if (result.ok()) return result;
  return Status::Error("slide " + std::to_string(index + 1) + " (" + slides_[index].name +
                       ") cannot be decoded: " + result.message());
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
