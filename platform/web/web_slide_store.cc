// The slide store in the browser, where the program has one thread, the page's: each slide is
// decoded as its holder is taken (Decode), one at a time, with the page's events handled in
// between by the loading's pumps. The window is up before any slide decodes, and slide 1 is on
// screen while the other 23 decode, as it is the first one taken.
#include "platform/slides/slide_store.h"

namespace tovan {

SlideStore::~SlideStore() = default;

// Nothing decodes ahead: the slides decode as they are taken.
void SlideStore::StartDecoding() {}
Status SlideStore::FinishDecoding() { return Status::Ok(); }
void SlideStore::StopDecoding() {}

Status SlideStore::Decode(int holder) {
  const int i = holder - 1;
  if (!results_[i].ok()) results_[i] = DecodeInto(i);
  return Named(i, results_[i]);
}

}  // namespace tovan
