/*
 * Judges the program by its child process; while process() is null, it counts as neither ended nor
 * running.
 */
#include "process_driver.h"

#include "reference_slides.h"

namespace e2e {

const Image& ProcessDriver::Reference(int slot) { return ReferenceSlides()[slot]; }

// True for a nonzero status too: only *how tells that from kNormalEnd.
bool ProcessDriver::WaitForEnd(milliseconds timeout, std::string* how) {
  ExitStatus status;
  if (process() == nullptr || !process()->WaitForExit(timeout, &status)) return false;
  *how = status.exited && status.code == 0 ? kNormalEnd : status.Describe();
  return true;
}

bool ProcessDriver::Running() { return process() != nullptr && process()->Running(); }

}  // namespace e2e
