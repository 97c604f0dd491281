/*
 * Backs the pixel arena with an anonymous mapping whose used part starts on a 2 MiB boundary, and
 * passes page hints to madvise, whose result is ignored.
 */
#include <sys/mman.h>
#include <unistd.h>

#include <new>

#include "platform/memory/page_hints.h"
#include "platform/memory/pixel_arena.h"

namespace tovan {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

void* MapAnonymous(std::size_t bytes) {
  void* start = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return start == MAP_FAILED ? nullptr : start;
}

void Unmap(void* start, std::size_t bytes) { munmap(start, bytes); }

std::uintptr_t PageSize() { return static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE)); }

}  // namespace

const PixelArena::Mapper PixelArena::kSystemMapper{MapAnonymous, Unmap};

PixelArena::PixelArena(std::size_t bytes, const Mapper& mapper) : mapper_(mapper) {
  // A request of 3 MiB gives 4 MiB here and a mapping of 6 MiB.
  const std::size_t whole_pages = (bytes + kHugePage - 1) & ~(kHugePage - 1);
  mapping_bytes_ = whole_pages + kHugePage;  // the room for aligning the start (pixel_arena.h)
  mapping_ = mapper_.map(mapping_bytes_);
  if (mapping_ == nullptr) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(mapping_);
  data_ = reinterpret_cast<std::uint8_t*>((start + kHugePage - 1) & ~(kHugePage - 1));
  madvise(data_, whole_pages, MADV_HUGEPAGE);  // a hint: without it, plain pages still work
}

// Unmaps from the mapping's own start, since data_ may lie past it.
PixelArena::~PixelArena() { mapper_.unmap(mapping_, mapping_bytes_); }

void MapInForWriting(void* start, std::size_t bytes) {
#if defined(MADV_POPULATE_WRITE)  // Linux 5.14; older kernels refuse it, which is harmless
  const std::uintptr_t page = PageSize();
  // Rounded down because madvise refuses an unaligned start; the extra bytes keep their contents.
  const auto first = reinterpret_cast<std::uintptr_t>(start) & ~(page - 1);
  const auto end = reinterpret_cast<std::uintptr_t>(start) + bytes;
  madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
  (void)start, (void)bytes;
#endif
}

void ReleasePages(const void* start, std::size_t bytes) {
  const std::uintptr_t page = PageSize();
  // Rounded inwards, so that neighbouring bytes sharing an edge page with the range are not
  // dropped.
  const auto first = (reinterpret_cast<std::uintptr_t>(start) + page - 1) & ~(page - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(start) + bytes) & ~(page - 1);
  // With 4 KiB pages, 0x200 bytes from 0x1100 give first 0x2000 and end 0x1000: no whole page, and
  // the unsigned difference would wrap.
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
}

}  // namespace tovan
