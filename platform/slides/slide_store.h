#pragma once
// The hidden holders Image1 .. Image24: the embedded slides, each decoded once into memory
// that stays put until the program ends. What every build shares is slide_store.cc; when the
// slides decode is the build's: at start-up on worker threads (slide_store_threads.cc), or in
// the browser one at a time as they are taken (web/web_slide_store.cc).

#include <array>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "description/embedded_slides.h"
#include "platform/memory/pixel_arena.h"
#include "platform/platform.h"
#include "platform/slides/jpeg_decoder.h"

namespace tovan {

class SlideStore {
 public:
  explicit SlideStore(const std::array<EmbeddedSlide, kSlideCount>& slides);
  ~SlideStore();
  SlideStore(const SlideStore&) = delete;
  SlideStore& operator=(const SlideStore&) = delete;

  // Decodes the slides on worker threads, one per core but one, so that the window system
  // can come up on the calling thread meanwhile.
  void StartDecoding();

  // Decodes on the calling thread too until no slide is left, then waits for the workers;
  // the error of the first slide that failed, naming it. Call it before using any picture;
  // later calls return the same. Without StartDecoding, the calling thread decodes them all.
  Status FinishDecoding();

  // For a program that ends early: the workers finish the slide in hand and take no other,
  // and this waits for them. Slides not decoded by then stay undecoded.
  void StopDecoding();

  // Holder Image<holder>'s slide (1 .. 24) decoded by the time this returns, or why it cannot
  // be, naming it. Where the slides were decoded at start-up, that decoding's result. In the
  // browser, which gives the program no threads to decode beside the window system, the slide
  // is decoded now, as its holder is taken: slide 1 is on screen before the others decode, and
  // the page answers between them.
  Status Decode(int holder);

  // Holder Image<holder>, 1 .. 24.
  const Picture& picture(int holder) const { return pictures_[holder - 1]; }

  // The decoded slide of a picture this store handed out; null for any other picture, whatever
  // holder it names.
  const DecodedPicture* Decoded(PictureRef picture) const;

 private:
  void DecodeSlides();                 // a worker's loop: takes the next undecoded slide until none is left
  Status DecodeInto(int index) const;  // slide index + 1 into its place in pixels_
  Status Named(int index, const Status& result) const;  // the result, naming the slide where it failed
  void JoinWorkers();

  const std::array<EmbeddedSlide, kSlideCount>& slides_;
  PixelArena pixels_;                          // all 24 slides, one after another
  std::array<Picture, kSlideCount> pictures_;  // what the show is given: holder i + 1
  std::array<DecodedPicture, kSlideCount> decoded_;
  std::array<Status, kSlideCount> results_;
  std::vector<std::thread> workers_;
  std::atomic<int> next_slide_{0};
  static constexpr int kSlidesPerRelease = 8;  // compressed slides let go together
  std::array<std::atomic<int>, (kSlideCount + kSlidesPerRelease - 1) / kSlidesPerRelease> decoded_in_batch_{};
};

}  // namespace tovan
