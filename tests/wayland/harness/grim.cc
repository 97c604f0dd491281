/*
 * Runs grim inside the session and turns the picture it prints into an Image. GrimCapture sends
 * output and error text to two files in the runtime directory, waits for grim to end, and only
 * then reads them. The file names are fixed, so each capture in a session reuses them.
 */
#include "harness/grim.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace e2e {
namespace {

// A missing file gives an empty string, which ParsePpm then rejects.
std::string ReadFile(const std::string& path) {
  std::stringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

// grim's PPM: "P6\n<width> <height>\n255\n", then R, G, B for each pixel.
bool ParsePpm(const std::string& data, Image* image, std::string* err) {
  int width = 0, height = 0, maximum = 0, header = 0;
  // %n stores the characters read so far and is not counted in the result, hence 3. For "P6\n2
  // 1\n255\n" header is 10, so pixels start at byte 11 and at least 17 bytes are needed.
  if (std::sscanf(data.c_str(), "P6 %d %d %d%n", &width, &height, &maximum, &header) != 3 || maximum != 255 ||
      data.size() < static_cast<std::size_t>(header) + 1 + static_cast<std::size_t>(width) * height * 3) {
    *err = "grim wrote no whole 8-bit PPM";
    return false;
  }
  *image = Image(width, height);
  const auto* rgb = reinterpret_cast<const std::uint8_t*>(data.data()) + header + 1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x, rgb += 3) {
      std::uint8_t* pixel = image->Pixel(x, y);
      // Image keeps blue first, so red and blue change places.
      pixel[0] = rgb[2];
      pixel[1] = rgb[1];
      pixel[2] = rgb[0];
    }
  }
  return true;
}

}  // namespace

bool GrimCapture(const SwaySession& session, const ScreenRect& area, Image* image, std::string* err) {
  const std::string picture = session.runtime_dir() + "/grim.ppm";
  const std::string errors = session.runtime_dir() + "/grim.err";
  // grim takes the area as "x,y WxH", for example "10,20 300x200".
  const std::string geometry = std::to_string(area.x) + "," + std::to_string(area.y) + " " +
                               std::to_string(area.width) + "x" + std::to_string(area.height);
  std::unique_ptr<ChildProcess> grim =
      session.Launch({"grim", "-t", "ppm", "-g", geometry, "-"}, {}, picture, errors, err);
  if (grim == nullptr) return false;
  ExitStatus status;
  if (!grim->WaitForExit(std::chrono::seconds(20), &status)) {
    *err = "grim still ran 20 s later";
    return false;
  }
  if (!status.exited || status.code != 0) {
    *err = "grim ended with " + status.Describe() + ": " + ReadFile(errors);
    return false;
  }
  return ParsePpm(ReadFile(picture), image, err);
}

}  // namespace e2e
