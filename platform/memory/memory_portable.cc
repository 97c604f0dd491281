// Memory where the system offers no huge pages or hints about pages (Windows, the browser):
// the arena from the heap, and the hints taken as what they are, hints.
#include "platform/memory/page_hints.h"
#include "platform/memory/pixel_arena.h"

namespace tovan {

const PixelArena::Mapper PixelArena::kSystemMapper{nullptr, nullptr};

PixelArena::PixelArena(std::size_t bytes, const Mapper& mapper) : mapper_(mapper), data_(new std::uint8_t[bytes]) {}

PixelArena::~PixelArena() { delete[] data_; }

void MapInForWriting(void*, std::size_t) {}

void ReleasePages(const void*, std::size_t) {}

}  // namespace tovan
