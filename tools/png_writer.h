#pragma once
// 8-bit PNG files: RGB for the contact sheet, RGBA for the application icons.

#include <string>
#include <vector>

#include "tools/image.h"

namespace tovan::render {

std::vector<unsigned char> EncodePng(const RgbImage& image);
std::vector<unsigned char> EncodePng(const RgbaImage& image);

}  // namespace tovan::render
