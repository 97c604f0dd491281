// render_slides: ray-traces the show's 24 slides (and its contact sheet), or the application
// icons, from the engine model.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/contact_sheet.h"
#include "tools/icon_view.h"
#include "tools/jpeg_writer.h"
#include "tools/options.h"
#include "tools/png_writer.h"
#include "tools/slide_view.h"

namespace {

using namespace tovan::render;

[[noreturn]] void Fatal(const std::string& message) {
  std::fprintf(stderr, "render_slides: %s\n", message.c_str());
  std::exit(1);
}

// Replaces an existing file. A failed open leaves the stream failed and the write cannot clear
// that, so the single test below also catches a missing directory.
void WriteFile(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) Fatal("cannot write " + path.string());
}

std::string SlideName(int slide) {
  char name[16];
  // Two digits make the names sort in slide order: 7 becomes 07.jpg. The buffer holds even the
  // longest int with its suffix and terminator.
  std::snprintf(name, sizeof name, "%02d.jpg", slide);
  return name;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void RenderSlides(const Options& options, const RenderSettings& settings) {
  std::error_code ec;
  // Passing ec keeps a failure from throwing. If the directory cannot be made, the first WriteFile
  // into it ends the run.
  std::filesystem::create_directories(options.out_dir, ec);
  std::string error;
  std::vector<RgbImage> rendered;
  for (int slide : options.slides) {
    auto start = std::chrono::steady_clock::now();
    RgbImage picture = RenderSlide(slide, settings);
    std::vector<unsigned char> jpeg;
    JpegChoice choice;
    // A slide that fits at no quality stops the whole run: files already written stay, but later
    // slides and the sheet are not made.
    if (!EncodeJpegInWindow(picture, kSlideSizeWindow, &jpeg, &choice, &error)) {
      Fatal("slide " + std::to_string(slide) + ": " + error);
    }
    WriteFile(std::filesystem::path(options.out_dir) / SlideName(slide), jpeg);
    std::printf("%s  %6zu bytes  quality %3d %s  %.2f s\n", SlideName(slide).c_str(), jpeg.size(), choice.quality,
                choice.full_chroma ? "4:4:4" : "4:2:0", SecondsSince(start));
    // Redirected output is buffered in blocks, so without the flush progress would arrive late.
    std::fflush(stdout);
    // The move must come after encoding, the last use of picture. Pictures are kept only when a
    // sheet is wanted, and they reach it in the order of options.slides.
    if (!options.sheet.empty()) rendered.push_back(std::move(picture));
  }
  if (!options.sheet.empty()) {
    std::filesystem::path sheet(options.sheet);
    // A bare name such as sheet.png has no parent, so there is no directory to create.
    if (sheet.has_parent_path()) std::filesystem::create_directories(sheet.parent_path(), ec);
    WriteFile(sheet, EncodePng(ContactSheet(rendered, SheetLayout{})));
  }
}

void RenderIcons(const Options& options, const RenderSettings& settings) {
  std::error_code ec;
  std::filesystem::create_directories(options.icons_dir, ec);
  for (int size : kIconSizes) {
    // The clock starts before rendering and is read after the write, so the printed time covers
    // rendering, encoding and saving.
    auto start = std::chrono::steady_clock::now();
    std::vector<unsigned char> png = EncodePng(RenderIcon(size, settings));
    const std::string name = std::to_string(size) + ".png";
    WriteFile(std::filesystem::path(options.icons_dir) / name, png);
    std::printf("%-8s %6zu bytes  %.2f s\n", name.c_str(), png.size(), SecondsSince(start));
    std::fflush(stdout);
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string error;
  if (!ParseOptions(argc, argv, &options, &error)) Fatal(error + "\n" + kUsage);
  RenderSettings settings;
  settings.threads = options.threads;
  // A non-empty icons_dir selects icon mode, where out_dir, slides and sheet are not used; threads
  // applies to both modes.
  if (options.icons_dir.empty()) {
    RenderSlides(options, settings);
  } else {
    RenderIcons(options, settings);
  }
  return 0;
}
