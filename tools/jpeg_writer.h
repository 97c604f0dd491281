#pragma once
// JPEG files in the one form the player's slides take: baseline (sequential, Huffman), JFIF
// 1.01, 96 dpi, 8-bit YCbCr, with the compressed size held inside a window of bytes.

#include <cstddef>
#include <string>
#include <vector>

#include "tools/image.h"

namespace tovan::render {

struct JpegSizeWindow {
  std::size_t min_bytes;
  std::size_t max_bytes;
};

// What the slides need: every file between these sizes.
constexpr JpegSizeWindow kSlideSizeWindow{22023, 50774};

struct JpegChoice {
  int quality;       // libjpeg's 1..100 scale
  bool full_chroma;  // 4:4:4 instead of 4:2:0
};

// Encodes with the given settings.
std::vector<unsigned char> EncodeJpeg(const RgbImage& image, const JpegChoice& choice);

// Encodes at the best quality whose file fits the window: 4:2:0 first (the eye sees luma
// detail, the metal is nearly grey), then 4:4:4 if even quality 100 falls short of the
// minimum. The search looks only at the image, so it always picks the same settings for the
// same pixels. Returns false with *error set when no setting fits.
bool EncodeJpegInWindow(const RgbImage& image, const JpegSizeWindow& window, std::vector<unsigned char>* bytes,
                        JpegChoice* choice, std::string* error);

}  // namespace tovan::render
