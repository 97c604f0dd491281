#include "app/jpeg_decoder.h"

#include <turbojpeg.h>

#include <memory>
#include <string>

namespace tovan {
namespace {

struct TjHandleCloser {
  void operator()(void* handle) const { tjDestroy(handle); }
};
using TjHandle = std::unique_ptr<void, TjHandleCloser>;

}  // namespace

Status DecodeJpeg(const unsigned char* bytes, std::size_t size, int width, int height,
                  std::uint8_t* out) {
  TjHandle handle(tjInitDecompress());  // one per call: a handle must not be shared by threads
  if (!handle) return Status::Error(std::string("cannot start the decoder: ") + tjGetErrorStr2(nullptr));
  int actual_width = 0, actual_height = 0, subsampling = 0, colorspace = 0;
  if (tjDecompressHeader3(handle.get(), bytes, static_cast<unsigned long>(size), &actual_width,
                          &actual_height, &subsampling, &colorspace) != 0) {
    return Status::Error(tjGetErrorStr2(handle.get()));
  }
  if (actual_width != width || actual_height != height) {
    return Status::Error("it is " + std::to_string(actual_width) + " x " +
                         std::to_string(actual_height) + " pixels, not " + std::to_string(width) +
                         " x " + std::to_string(height));
  }
  // Stop on warnings too: a truncated file only warns, and would show half a slide.
  if (tjDecompress2(handle.get(), bytes, static_cast<unsigned long>(size), out, width, width * 4,
                    height, TJPF_BGRX, TJFLAG_STOPONWARNING) != 0) {
    return Status::Error(tjGetErrorStr2(handle.get()));
  }
  return Status::Ok();
}

}  // namespace tovan
