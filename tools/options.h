#pragma once
// The renderer's command line.

#include <string>
#include <vector>

namespace tovan::render {

struct Options {
  std::string out_dir = "slides";
  std::vector<int> slides;  // 1-based, in the order given; all 24 when not chosen
  std::string sheet;        // contact sheet PNG path; empty for none
  int threads = 2;
  // Icon mode: the application icons as ICONS_DIR/48.png, 128.png, 256.png, and no slides.
  std::string icons_dir;
};

constexpr const char* kUsage =
    "usage: render_slides [OUT_DIR] [--out DIR] [--only N,N,...] [--sheet FILE.png] "
    "[--threads N]\n"
    "       render_slides --icons ICONS_DIR [--threads N]\n"
    "Renders the slides as OUT_DIR/01.jpg .. 24.jpg (default OUT_DIR: slides).\n"
    "--sheet needs all 24 slides.\n"
    "--icons renders the application icons instead, as ICONS_DIR/48.png, 128.png, 256.png.\n";

// Fills *options from argv; false with *error set on anything it does not understand.
bool ParseOptions(int argc, const char* const* argv, Options* options, std::string* error);

}  // namespace tovan::render
