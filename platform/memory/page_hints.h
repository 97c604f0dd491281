#pragma once
// Hints to the system about pages of memory: mapped in ready for writing before a block is
// filled, or let go once read for the last time. Only hints: where the system has no such
// call (memory_portable.cc), the pages come in as they are first written, and stay.

#include <cstddef>

namespace tovan {

// Maps in every page of [start, start + bytes) ready for writing, in one system call instead
// of a page fault for each page. The contents stay as they are.
void MapInForWriting(void* start, std::size_t bytes);

// Lets the system take back the whole pages inside [start, start + bytes), memory that is
// read once and never again (part of the program's file: read again from it if it ever is).
void ReleasePages(const void* start, std::size_t bytes);

}  // namespace tovan
