#include "platform/surface/shared_surface.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "platform/memory/page_hints.h"

namespace tovan {

bool SharedSurface::Make(int width, int height) {
  Release();  // the old surface goes before the new one is made: never two at once
  if (width <= 0 || height <= 0) return false;
  const int pitch = width * 4;
  const std::size_t bytes = static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height);
  fd_ = memfd_create("tovan-surface", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd_ < 0) return false;
  void* pixels = ftruncate(fd_, static_cast<off_t>(bytes)) == 0
                     ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0)
                     : MAP_FAILED;
  if (pixels == MAP_FAILED) {
    Release();
    return false;
  }
  pixels_ = pixels;
  bytes_ = bytes;
  fcntl(fd_, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL);
  // Mapped in whole now, writable: MAP_POPULATE would map a shared mapping's pages read-only,
  // and each would fault once more as it is first drawn.
  MapInForWriting(pixels, bytes);
  surface_ = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch, SDL_PIXELFORMAT_XRGB8888);
  if (surface_ == nullptr) {
    Release();
    return false;
  }
  return true;
}

int SharedSurface::TakeDescriptor() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

int SharedSurface::pitch() const { return surface_ != nullptr ? surface_->pitch : 0; }

void SharedSurface::Release() {
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
  surface_ = nullptr;
  if (pixels_ != nullptr) munmap(pixels_, bytes_);
  pixels_ = nullptr;
  bytes_ = 0;
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

}  // namespace tovan
