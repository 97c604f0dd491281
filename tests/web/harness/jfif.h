#pragma once
// Pictures as the browser tests read them: a PNG capture of the page, and a slide's JPEG file
// decoded here on its own, the oracle of the page's pixels.

#include <string>

#include "harness/image.h"  // the end-to-end tests' pictures: B, G, R, unused

namespace web {

// A PNG file's bytes as pixels (its alpha, if any, dropped); an empty image where the bytes
// are no PNG.
e2e::Image DecodePng(const std::string& bytes);

// A JPEG file as JFIF defines its pixels, worked out here with libjpeg alone: the samples as
// stored, each colour sample covering the pixels it was taken from (no smoothing between
// them), turned into R, G, B by JFIF's formula and rounded. An empty image where the file
// cannot be read.
e2e::Image DecodeJfif(const std::string& path);

}  // namespace web
