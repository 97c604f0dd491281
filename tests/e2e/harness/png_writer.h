#pragma once
// Writes captures as PNG files (8-bit RGB, deflated with zlib): for the screenshot in docs/,
// and for looking at what a failing test saw.

#include <string>

#include "harness/image.h"

namespace e2e {

// False, with the reason in *err, if the file cannot be written.
bool WritePng(const std::string& path, const Image& image, std::string* err);

}  // namespace e2e
