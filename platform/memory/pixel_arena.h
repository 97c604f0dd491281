#pragma once
// Memory for pixels, made cheap to fill: one block for all decoded slides.
//
// Faulting in the slides' memory a page at a time costs more than decoding them into it on a
// virtual machine. On Linux (memory_linux.cc) the block is mapped so that transparent huge
// pages can back all of it: aligned to 2 MiB and rounded up to whole huge pages, so that it
// comes in faults of 2 MiB instead of a fault for every 4 KiB page, its last, partly used huge
// page too. The kernel may place a large mapping at any page boundary (older kernels, 6.1
// among them, align none themselves), so the mapping is one huge page larger than the block:
// the room that aligning the block's start within it can take. Elsewhere (memory_portable.cc)
// the block comes from the heap.

#include <cstddef>
#include <cstdint>

namespace tovan {

class PixelArena {
 public:
  // How the arena has the system map and unmap its memory: anonymous private memory, unless a
  // test hands it memory at an address of its choosing. Where the block comes from the heap,
  // neither is called.
  struct Mapper {
    void* (*map)(std::size_t bytes);  // null where the system refuses
    void (*unmap)(void* start, std::size_t bytes);
  };
  static const Mapper kSystemMapper;

  // `bytes` of uninitialised memory. Allocation failure ends the program (std::bad_alloc).
  explicit PixelArena(std::size_t bytes, const Mapper& mapper = kSystemMapper);
  ~PixelArena();
  PixelArena(const PixelArena&) = delete;
  PixelArena& operator=(const PixelArena&) = delete;

  std::uint8_t* data() const { return data_; }

 private:
  Mapper mapper_;
  std::uint8_t* data_ = nullptr;
  void* mapping_ = nullptr;  // what to give back, where that differs from data_
  std::size_t mapping_bytes_ = 0;
};

}  // namespace tovan
