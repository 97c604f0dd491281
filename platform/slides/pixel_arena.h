#pragma once
// Memory for pixels, made cheap to fill: one block for all decoded slides, and a way to map
// in a block from elsewhere before filling it.

#include <cstddef>
#include <cstdint>

namespace tovan {

class PixelArena {
 public:
  // `bytes` of uninitialised memory. Allocation failure ends the program (std::bad_alloc).
  explicit PixelArena(std::size_t bytes);
  ~PixelArena();
  PixelArena(const PixelArena&) = delete;
  PixelArena& operator=(const PixelArena&) = delete;

  std::uint8_t* data() const { return data_; }

 private:
  std::uint8_t* data_ = nullptr;
  void* mapping_ = nullptr;  // what to give back, where that differs from data_
  std::size_t mapping_bytes_ = 0;
};

// Maps in every page of [start, start + bytes) ready for writing, in one system call instead
// of a page fault for each page (750 of them for a window's surface at the layout's scale). The contents stay as they are. Only a hint: where the system has no
// such call, the pages come in as they are first written.
void MapInForWriting(void* start, std::size_t bytes);

}  // namespace tovan
