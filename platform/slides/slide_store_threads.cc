// The slides decoded at start-up on worker threads, beside the window system coming up, where
// the program has threads (every desktop); the browser's is web/web_slide_store.cc.
#include <algorithm>
#include <cstdint>

#include "platform/memory/page_hints.h"
#include "platform/slides/slide_store.h"

namespace tovan {
namespace {

// Slides [first, end): in one piece where the build laid them out one after another, as it
// usually does (with only their size constants and some alignment between them), else one by
// one.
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
    results_[i] = DecodeInto(i);
    // The compressed slides are read once, by their decoding. Their pages, part of the
    // program's file, need not stay resident after that: at start-up every megabyte counts
    // twice, once when it is faulted in and once in the peak. Released a batch at a time,
    // once all of the batch is decoded: each release makes every core running the program
    // drop its cached address translations, and on a virtual machine that slows the other
    // threads: a release for every slide delays slide 1 where a batch does not, and does not
    // raise the peak either.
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

void SlideStore::StopDecoding() {
  next_slide_ = kSlideCount;
  JoinWorkers();
}

void SlideStore::JoinWorkers() {
  for (std::thread& worker : workers_) worker.join();
  workers_.clear();
}

}  // namespace tovan
