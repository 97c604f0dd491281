#pragma once
// One block of memory for all decoded slides, allocated so that filling it is cheap.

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

}  // namespace tovan
