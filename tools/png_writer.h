#pragma once
// 8-bit RGB PNG files (the contact sheet now, application icons later).

#include <string>
#include <vector>

#include "tools/image.h"

namespace tovan::render {

std::vector<unsigned char> EncodePng(const RgbImage& image);

}  // namespace tovan::render
