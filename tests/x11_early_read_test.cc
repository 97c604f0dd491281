// The X server's early read of the window's surface names the surface by its shared memory
// segment, found from the surface's address.
#include <gtest/gtest.h>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstddef>
#include <vector>

#include "platform/x11/x11_early_read.h"

namespace tovan {
namespace {

// A segment of its own, mapped in while the test runs.
class Segment {
 public:
  explicit Segment(std::size_t bytes) : bytes_(bytes) {
    id_ = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    void* start = id_ < 0 ? nullptr : shmat(id_, nullptr, 0);
    if (id_ >= 0) shmctl(id_, IPC_RMID, nullptr);  // goes when detached, however the test ends
    if (start != reinterpret_cast<void*>(-1)) start_ = static_cast<unsigned char*>(start);
  }
  ~Segment() {
    if (start_ != nullptr) shmdt(start_);
  }
  Segment(const Segment&) = delete;
  Segment& operator=(const Segment&) = delete;

  int id() const { return id_; }
  unsigned char* start() const { return start_; }
  unsigned char* last() const { return start_ + bytes_ - 1; }

 private:
  std::size_t bytes_;
  int id_ = -1;
  unsigned char* start_ = nullptr;
};

TEST(SdlSurfaceEarlyReadTest, AnAddressIsTracedToTheSegmentThatHoldsIt) {
  Segment surface(3 * 4096 + 100), other(4096);
  ASSERT_NE(surface.start(), nullptr);
  ASSERT_NE(other.start(), nullptr);
  const std::vector<unsigned char> heap(100);
  const struct {
    const char* where;
    const void* address;
    int segment;
  } cases[] = {
      {"a segment's first byte", surface.start(), surface.id()},
      {"its last byte", surface.last(), surface.id()},
      {"a byte in its middle", surface.start() + 5000, surface.id()},
      {"another segment", other.start(), other.id()},
      {"the heap", heap.data(), -1},
      {"the program's constants", "a constant", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(SharedSegmentAt(c.address), c.segment) << c.where;
}

TEST(SdlSurfaceEarlyReadTest, ADetachedSegmentIsNoLongerFound) {
  const void* start = nullptr;
  {
    Segment surface(4096);
    ASSERT_NE(surface.start(), nullptr);
    start = surface.start();
    ASSERT_EQ(SharedSegmentAt(start), surface.id());
  }
  EXPECT_EQ(SharedSegmentAt(start), -1);
}

}  // namespace
}  // namespace tovan
