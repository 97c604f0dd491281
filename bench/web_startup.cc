// The player's page against a plain page, side by side in one headless Chromium, each load in a
// new tab with the cache off, the two pages taking turns:
//   weight    tovan.wasm + tovan.js + index.html, raw and gzip -9;
//   start-up  from navigation to slide 1 on screen: the first animation frame after the page
//             first puts a picture on its canvas. The plain page (bench/web-plain/) fetches the
//             same 24 JPEG files, decodes them with the browser's own decoder and draws slide 1;
//   pace      the start-up run's seconds between slides, as the page puts them on its canvas;
//   pixels    the page's slides against the desktop build's drawing of them (the same decoder,
//             drawn by the platform's code for this machine), every slide stepped through with
//             "*" and captured at one device pixel per CSS pixel.
//
//   web_startup [rounds]        (rounds: 7 of each page)
#include <SDL.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/figures.h"
#include "description/embedded_slides.h"
#include "harness/chromium_tab.h"
#include "harness/static_server.h"
#include "reference_slides.h"
#include "platform/drawing/slide_drawing.h"
#include "platform/slides/jpeg_decoder.h"

namespace {

namespace fs = std::filesystem;
using bench::SpreadOf;
using web::Json;
using web::milliseconds;

constexpr int kAreaWidth = 1018;  // the slide area at the layout's own size
constexpr int kAreaHeight = 736;
constexpr int kSlides = 24;

// Marks, before the page's own scripts run, when the page first puts a picture on a canvas and
// the animation frame after it, and keeps the time of every picture put.
constexpr const char* kMarks = R"JS(
(() => {
  const marks = window.__bench = { drawn: null, painted: null, draws: [] };
  const note = () => {
    const now = performance.now();
    marks.draws.push(now);
    if (marks.drawn !== null) return;
    marks.drawn = now;
    requestAnimationFrame(() => { marks.painted = performance.now(); });
  };
  for (const name of ['putImageData', 'drawImage']) {
    const original = CanvasRenderingContext2D.prototype[name];
    CanvasRenderingContext2D.prototype[name] = function (...a) { note(); return original.apply(this, a); };
  }
})();
)JS";

std::string Read(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

std::size_t GzipSize(const std::string& data) {
  z_stream stream{};
  deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);  // 16: a gzip wrapper
  std::string out(deflateBound(&stream, data.size()) + 64, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  const std::size_t size = stream.total_out;
  deflateEnd(&stream);
  return size;
}

void PrintWeight() {
  std::size_t raw = 0, gzip = 0;
  std::printf("page weight (gzip -9):\n");
  for (const char* name : {"tovan.wasm", "tovan.js", "index.html"}) {
    const std::string data = Read(fs::path(TOVAN_WEB_SITE) / name);
    raw += data.size();
    gzip += GzipSize(data);
    std::printf("  %-11s %9zu bytes, %9zu gzip\n", name, data.size(), GzipSize(data));
  }
  std::printf("  %-11s %9zu bytes, %9zu gzip\n", "together", raw, gzip);
}

// A page opened in a new tab; the milliseconds from navigation to slide 1 on screen.
double StartUp(web::Chromium& browser, const std::string& url) {
  web::ChromiumTab page(browser, 1100, 850, 1);
  page.browser().Send("Page.addScriptToEvaluateOnNewDocument", {{"source", kMarks}}, page.session());
  page.Navigate(url);
  for (int i = 0; i < 1000; ++i) {
    const Json painted = page.Evaluate("__bench.painted");
    if (painted.is_number()) return painted.get<double>();
    std::this_thread::sleep_for(milliseconds(10));
  }
  std::fprintf(stderr, "%s: no picture within 10 s\n", url.c_str());
  std::exit(1);
}

void PrintStartUp(web::Chromium& browser, const std::string& page_url, const std::string& plain_url, int rounds) {
  std::vector<double> page, plain, ratios;
  for (int round = 0; round < rounds; ++round) {
    page.push_back(StartUp(browser, page_url));
    plain.push_back(StartUp(browser, plain_url));
    ratios.push_back(page.back() / plain.back());
  }
  const auto print = [](const char* what, const std::vector<double>& values, const char* unit) {
    const bench::Spread s = SpreadOf(values);
    std::printf("  %-34s min %7.2f  median %7.2f  max %7.2f %s\n", what, s.min, s.median, s.max, unit);
  };
  std::printf("navigation to slide 1 on screen, %d loads each, taking turns:\n", rounds);
  print("the player's page", page, "ms");
  print("the plain page (browser's decoder)", plain, "ms");
  print("player / plain, load by load", ratios, "");
}

void PrintPace(web::Chromium& browser, const std::string& url) {
  web::ChromiumTab page(browser, 1100, 850, 1);
  page.browser().Send("Page.addScriptToEvaluateOnNewDocument", {{"source", kMarks}}, page.session());
  page.Navigate(url);
  std::this_thread::sleep_for(milliseconds(8000));
  const Json draws = page.Evaluate("__bench.draws");
  std::vector<double> seconds;
  for (std::size_t i = 2; i < draws.size(); ++i) {  // from the first cycle's slide on
    seconds.push_back((draws[i].get<double>() - draws[i - 1].get<double>()) / 1000);
  }
  if (seconds.empty()) return;
  const bench::Spread s = SpreadOf(seconds);
  std::printf("start-up run, seconds between slides (%zu): min %.4f  median %.4f  max %.4f\n", seconds.size(), s.min,
              s.median, s.max);
}

// Slot `slot` as the desktop build draws it: decoded by the platform's decoder, drawn unscaled
// by its drawing code for this machine (AVX2 where the processor has it).
e2e::Image DesktopPixels(int slot) {
  const tovan::EmbeddedSlide& slide = tovan::kEmbeddedSlides[slot];
  std::vector<std::uint8_t> planes(tovan::PlanarBytes(tovan::kSlideWidth, tovan::kSlideHeight));
  tovan::DecodeJpeg(slide.bytes, slide.size, tovan::kSlideWidth, tovan::kSlideHeight, planes.data());
  const tovan::DecodedPicture picture{tovan::kSlideWidth, tovan::kSlideHeight, tovan::LumaStride(tovan::kSlideWidth),
                                      planes.data()};
  e2e::Image image(kAreaWidth, kAreaHeight);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.bgrx.data(), kAreaWidth, kAreaHeight, 32,
                                                            kAreaWidth * 4, SDL_PIXELFORMAT_XRGB8888);
  tovan::SlideDrawer drawer;
  drawer.Draw(picture, surface);
  SDL_FreeSurface(surface);
  return image;
}

// Which slide `area` (the slide area at its own size) shows, told by the rows the slides are
// told apart by.
int Identify(const e2e::Image& area) {
  const e2e::ScreenRect band = e2e::ReferenceMatcher().region();
  e2e::Image rows(kAreaWidth, band.height);
  for (int y = 0; y < band.height; ++y) std::copy_n(area.Pixel(0, band.y + y), kAreaWidth * 4, rows.Pixel(0, y));
  return e2e::ReferenceMatcher().Identify(rows);
}

void PrintPixels(web::Chromium& browser, const std::string& url) {
  web::ChromiumTab page(browser, 1100, 850, 1);
  page.Navigate(url);
  const web::Box area = page.BoxOf("#canvas");
  const web::Key star{"*", "Digit8", 56, "*", true};
  // Stopped first ("*" in the start-up run steps once and stops); then one step at a time,
  // each taking effect as the count in hand ends, up to a second later.
  std::this_thread::sleep_for(milliseconds(1500));
  page.Type(star);
  std::this_thread::sleep_for(milliseconds(2500));
  int slot = Identify(page.Capture(area, 1));
  int most = 0, slides_differing = 0;
  long samples = 0, differing = 0;
  for (int step = 0; step < kSlides; ++step) {
    const int expected = e2e::Slot(slot + 1);
    page.Type(star);
    e2e::Image shot;
    for (int attempt = 0; attempt < 30 && slot != expected; ++attempt) {
      std::this_thread::sleep_for(milliseconds(100));
      shot = page.Capture(area, 1);
      slot = Identify(shot);
    }
    if (slot != expected) {
      std::fprintf(stderr, "the show did not step to slot %d\n", expected);
      return;
    }
    const e2e::Image desktop = DesktopPixels(slot);
    long off = 0;
    for (int y = 0; y < kAreaHeight; ++y) {
      for (int x = 0; x < kAreaWidth; ++x) {
        for (int channel = 0; channel < 3; ++channel) {
          const int difference = std::abs(shot.Pixel(x, y)[channel] - desktop.Pixel(x, y)[channel]);
          most = std::max(most, difference);
          off += difference != 0;
        }
      }
    }
    samples += 3L * kAreaWidth * kAreaHeight;
    differing += off;
    slides_differing += off != 0;
  }
  std::printf(
      "pixels against the desktop build's, %ld samples (R, G, B) of 24 slides: %ld differ (%.4f%%), "
      "by at most %d; %d slides have a difference\n",
      samples, differing, 100.0 * differing / std::max(samples, 1L), most, slides_differing);
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  PrintWeight();

  // The plain page's folder: its page and the slides, as files.
  char folder[] = "/tmp/tovan-web-bench-XXXXXX";
  if (mkdtemp(folder) == nullptr) return 1;
  fs::create_directories(fs::path(folder) / "plain" / "slides");
  fs::copy_file(TOVAN_PLAIN_PAGE, fs::path(folder) / "plain" / "index.html");
  for (const auto& entry : fs::directory_iterator(TOVAN_SLIDES)) {
    if (entry.path().extension() == ".jpg")
      fs::copy_file(entry.path(), fs::path(folder) / "plain" / "slides" / entry.path().filename());
  }
  {
    web::StaticServer site(TOVAN_WEB_SITE), plain((fs::path(folder) / "plain").string());
    web::Chromium browser(TOVAN_CHROMIUM, std::string(folder) + "/profile", std::string(folder) + "/chromium.log");
    PrintStartUp(browser, site.url(), plain.url(), rounds);
    PrintPace(browser, site.url());
    PrintPixels(browser, site.url());
  }
  fs::remove_all(folder);
}
