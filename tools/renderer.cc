/*
 * Draws a view in two passes: one ray through each pixel's centre, then a grid of rays through the
 * pixels that differ from a neighbour. The first pass leaves a part index and a brightness per
 * pixel, and the edge map is made from these once all its threads have joined. The second pass
 * overwrites colour and coverage for edge pixels only. Threads share the buffers without locks
 * because each writes only the pixels of its own rows.
 */
#include "tools/renderer.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

#include "tools/shading.h"

namespace tovan::render {
namespace {

// Runs row(y) for every y in [0, height), rows dealt out in turn to the threads. Each row's
// result depends on nothing but y, so the split cannot change the picture.
void ForEachRow(int height, int threads, const std::function<void(int)>& row) {
  std::vector<std::thread> pool;
  for (int k = 0; k < threads; ++k) {
    // k is captured by value because the loop goes on changing it. With 3 threads, thread 1 takes
    // rows 1, 4, 7 and so on.
    pool.emplace_back([&, k] {
      for (int y = k; y < height; y += threads) row(y);
    });
  }
  for (std::thread& t : pool) t.join();
}

// Measured as a display value, the scale on which edge_contrast is given.
double Brightness(Vec3 c) { return DisplayValue(0.3 * c.x + 0.55 * c.y + 0.15 * c.z); }

}  // namespace

void RenderView(const Scene& scene, const Camera& camera, const RenderSettings& settings, LinearImage* image, int x0,
                std::vector<double>* coverage) {
  const int w = camera.width(), h = camera.height();
  // Index of the part met at each pixel's centre, -1 where the ray meets nothing.
  std::vector<int> seen(static_cast<std::size_t>(w) * h);
  if (coverage != nullptr) coverage->assign(seen.size(), 0);
  std::vector<double> brightness(seen.size());
  ForEachRow(h, settings.threads, [&](int y) {
    for (int x = 0; x < w; ++x) {
      std::size_t i = static_cast<std::size_t>(y) * w + x;
      Vec3 c = Trace(scene, camera.RayThrough(x + 0.5, y + 0.5), &seen[i]);
      image->at(x0 + x, y) = c;
      brightness[i] = Brightness(c);
      if (coverage != nullptr) (*coverage)[i] = seen[i] >= 0 ? 1 : 0;
    }
  });

  auto is_edge = [&](int x, int y) {
    std::size_t i = static_cast<std::size_t>(y) * w + x;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
        std::size_t j = static_cast<std::size_t>(ny) * w + nx;
        // A change of part marks outlines even between equally bright surfaces; the contrast test
        // adds shadow borders and highlights within one part.
        if (seen[j] != seen[i] || std::fabs(brightness[j] - brightness[i]) > settings.edge_contrast) return true;
      }
    }
    return false;
  };
  std::vector<char> edge(seen.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) edge[static_cast<std::size_t>(y) * w + x] = is_edge(x, y);

  const int n = settings.edge_samples;
  ForEachRow(h, settings.threads, [&](int y) {
    for (int x = 0; x < w; ++x) {
      if (!edge[static_cast<std::size_t>(y) * w + x]) continue;
      Vec3 sum{};
      int part, hits = 0;
      for (int sy = 0; sy < n; ++sy) {
        for (int sx = 0; sx < n; ++sx) {
          // Samples sit at the centres of an n x n grid of cells: for n = 3, at 1/6, 1/2 and 5/6
          // of the pixel.
          sum += Trace(scene, camera.RayThrough(x + (sx + 0.5) / n, y + (sy + 0.5) / n), &part);
          hits += part >= 0;
        }
      }
      // Misses add black yet still count in the divisor, so 6 hits out of 9 give two thirds of the
      // colour and a coverage of 0.667.
      image->at(x0 + x, y) = sum * (1.0 / (n * n));
      if (coverage != nullptr) {
        (*coverage)[static_cast<std::size_t>(y) * w + x] = static_cast<double>(hits) / (n * n);
      }
    }
  });
}

}  // namespace tovan::render
