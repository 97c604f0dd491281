#include "platform/slides/pixel_arena.h"

#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace tovan {

#if defined(__linux__)

// Faulting in the slides' 26 MiB a 4 KiB page at a time costs more than decoding them into
// it on a virtual machine. With transparent huge pages, the same memory
// comes in 13 faults of 2 MiB. The block is aligned to 2 MiB and rounded up to whole huge
// pages, so that all of it can be backed that way: its last, partly used huge page would
// otherwise come in 4 KiB at a time (480 faults for the slides).
namespace {
constexpr std::size_t kHugePage = std::size_t{2} << 20;
}

PixelArena::PixelArena(std::size_t bytes) {
  const std::size_t whole_pages = (bytes + kHugePage - 1) & ~(kHugePage - 1);
  mapping_bytes_ = whole_pages + kHugePage;
  mapping_ = mmap(nullptr, mapping_bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping_ == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(mapping_);
  data_ = reinterpret_cast<std::uint8_t*>((start + kHugePage - 1) & ~(kHugePage - 1));
  madvise(data_, whole_pages, MADV_HUGEPAGE);  // a hint: without it, plain pages still work
}

PixelArena::~PixelArena() { munmap(mapping_, mapping_bytes_); }

void MapInForWriting(void* start, std::size_t bytes) {
#if defined(MADV_POPULATE_WRITE)  // Linux 5.14; older kernels refuse it, which is harmless
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto first = reinterpret_cast<std::uintptr_t>(start) & ~(page - 1);
  const auto end = reinterpret_cast<std::uintptr_t>(start) + bytes;
  madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
  (void)start, (void)bytes;
#endif
}

#else

PixelArena::PixelArena(std::size_t bytes) : data_(new std::uint8_t[bytes]) {}

PixelArena::~PixelArena() { delete[] data_; }

void MapInForWriting(void*, std::size_t) {}

#endif

}  // namespace tovan
