// The slides' memory on Linux: the block aligned to a huge page inside its mapping, wherever the
// kernel puts the mapping. Kernels that align large mappings themselves hide a mapping too
// small for that; here the mapping is put at addresses chosen not to be aligned.
#include "platform/memory/pixel_arena.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>

namespace tovan {
namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;

// The mapper the arena is handed: memory of the test's own, reserved with room to spare, and
// the mapping put `offset` bytes past a huge page's start in it.
struct Placed {
  std::uintptr_t offset = 0;
  void* reserved = nullptr;
  std::size_t reserved_bytes = 0;
  std::uintptr_t start = 0;  // what the arena was given
  std::size_t bytes = 0;     // what it asked for
  bool unmapped_as_mapped = false;
};
Placed placed;

void* MapPlaced(std::size_t bytes) {
  placed.reserved_bytes = bytes + 2 * kHugePage;
  placed.reserved = mmap(nullptr, placed.reserved_bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (placed.reserved == MAP_FAILED) return nullptr;
  const auto aligned = (reinterpret_cast<std::uintptr_t>(placed.reserved) + kHugePage - 1) & ~(kHugePage - 1);
  placed.start = aligned + placed.offset;
  placed.bytes = bytes;
  return reinterpret_cast<void*>(placed.start);
}

void UnmapPlaced(void* start, std::size_t bytes) {
  placed.unmapped_as_mapped = reinterpret_cast<std::uintptr_t>(start) == placed.start && bytes == placed.bytes;
  munmap(placed.reserved, placed.reserved_bytes);
}

TEST(PixelArenaTest, TheBlockIsAlignedInsideItsMappingWhereverTheKernelPutsIt) {
  struct Case {
    const char* name;
    std::uintptr_t offset;  // of the mapping past a huge page's start
    std::size_t bytes;
  };
  const Case cases[] = {
      {"aligned by the kernel", 0, 3 * kHugePage + 5},
      {"one page past", 4096, 3 * kHugePage + 5},
      {"midway", kHugePage / 2, kHugePage},
      {"one page short of the next", kHugePage - 4096, 13 * kHugePage - 100},
      {"one byte, one page past", 4096, 1},
  };
  for (const Case& c : cases) {
    placed = Placed{c.offset};
    {
      const PixelArena arena(c.bytes, PixelArena::Mapper{MapPlaced, UnmapPlaced});
      const auto data = reinterpret_cast<std::uintptr_t>(arena.data());
      EXPECT_EQ(data % kHugePage, 0u) << c.name;
      EXPECT_GE(data, placed.start) << c.name;
      // Whole huge pages of it, so that its last one can be a huge page too.
      const std::uintptr_t end = data + ((c.bytes + kHugePage - 1) & ~(kHugePage - 1));
      EXPECT_LE(end, placed.start + placed.bytes) << c.name << ": the block ends past its mapping";
    }
    EXPECT_TRUE(placed.unmapped_as_mapped) << c.name;
  }
}

}  // namespace
}  // namespace tovan
