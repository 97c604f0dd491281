// render_slides: ray-traces the show's 24 slides (and its contact sheet) from the engine model.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/contact_sheet.h"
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

void WriteFile(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) Fatal("cannot write " + path.string());
}

std::string SlideName(int slide) {
  char name[16];
  std::snprintf(name, sizeof name, "%02d.jpg", slide);
  return name;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string error;
  if (!ParseOptions(argc, argv, &options, &error)) Fatal(error + "\n" + kUsage);
  std::error_code ec;
  std::filesystem::create_directories(options.out_dir, ec);

  RenderSettings settings;
  settings.threads = options.threads;
  std::vector<RgbImage> rendered;
  for (int slide : options.slides) {
    auto start = std::chrono::steady_clock::now();
    RgbImage picture = RenderSlide(slide, settings);
    std::vector<unsigned char> jpeg;
    JpegChoice choice;
    if (!EncodeJpegInWindow(picture, kSlideSizeWindow, &jpeg, &choice, &error)) {
      Fatal("slide " + std::to_string(slide) + ": " + error);
    }
    WriteFile(std::filesystem::path(options.out_dir) / SlideName(slide), jpeg);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s  %6zu bytes  quality %3d %s  %.2f s\n", SlideName(slide).c_str(), jpeg.size(),
                choice.quality, choice.full_chroma ? "4:4:4" : "4:2:0", seconds);
    std::fflush(stdout);
    if (!options.sheet.empty()) rendered.push_back(std::move(picture));
  }
  if (!options.sheet.empty()) {
    std::filesystem::path sheet(options.sheet);
    if (sheet.has_parent_path()) std::filesystem::create_directories(sheet.parent_path(), ec);
    WriteFile(sheet, EncodePng(ContactSheet(rendered, SheetLayout{})));
  }
  return 0;
}
