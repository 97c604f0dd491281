#include "tools/slide_view.h"

#include <algorithm>
#include <cmath>

#include "tools/engine_model.h"
#include "tools/sequence.h"

namespace tovan::render {
namespace {

// Where the camera frames, at a few slides; between them it moves on a smooth monotone
// curve, so it never stops at a key or overshoots one. It starts close on the first piston,
// takes in the pair once the second arrives, and draws back for the heads at the end.
struct Key {
  double slide;
  double target_y;     // mm: the height the picture is centred on
  double view_height;  // mm: see CameraPose
  double yaw_degrees;
  double pitch_degrees;  // comes down fastest early on, where a round piston looks the same
                         // from every side and only height and distance change the picture
};
const Key kKeys[] = {
    {1, 102, 215, 60, 40}, {7, 70, 305, 45, 28}, {9, 16, 350, 39, 26},
    {13, 10, 360, 31, 24}, {19, 6, 390, 22, 20}, {24, 0, 455, 16, 15},
};
constexpr int kKeyCount = sizeof kKeys / sizeof kKeys[0];

constexpr double kDistance = 900;

// Monotone cubic (Fritsch-Carlson) through the keys' values of `field`.
double Follow(double slide, double Key::*field) {
  double slope[kKeyCount - 1], tangent[kKeyCount];
  for (int i = 0; i + 1 < kKeyCount; ++i) {
    slope[i] = (kKeys[i + 1].*field - kKeys[i].*field) / (kKeys[i + 1].slide - kKeys[i].slide);
  }
  tangent[0] = slope[0];
  tangent[kKeyCount - 1] = slope[kKeyCount - 2];
  for (int i = 1; i + 1 < kKeyCount; ++i) {
    tangent[i] = slope[i - 1] * slope[i] <= 0 ? 0 : (slope[i - 1] + slope[i]) / 2;
  }
  for (int i = 0; i + 1 < kKeyCount; ++i) {
    if (slope[i] == 0) {
      tangent[i] = tangent[i + 1] = 0;
      continue;
    }
    double a = tangent[i] / slope[i], b = tangent[i + 1] / slope[i];
    double r = a * a + b * b;
    if (r > 9) {
      tangent[i] = 3 * a / std::sqrt(r) * slope[i];
      tangent[i + 1] = 3 * b / std::sqrt(r) * slope[i];
    }
  }
  int i = 0;
  while (i + 2 < kKeyCount && slide > kKeys[i + 1].slide) ++i;
  double h = kKeys[i + 1].slide - kKeys[i].slide;
  double t = std::clamp((slide - kKeys[i].slide) / h, 0.0, 1.0);
  double t2 = t * t, t3 = t2 * t;
  return (2 * t3 - 3 * t2 + 1) * (kKeys[i].*field) + (t3 - 2 * t2 + t) * h * tangent[i] +
         (-2 * t3 + 3 * t2) * (kKeys[i + 1].*field) + (t3 - t2) * h * tangent[i + 1];
}

}  // namespace

CameraPose SlidePose(int slide) {
  return {{0, Follow(slide, &Key::target_y), 0},
          Follow(slide, &Key::yaw_degrees),
          Follow(slide, &Key::pitch_degrees),
          kDistance,
          Follow(slide, &Key::view_height)};
}

RgbImage RenderStereo(const Scene& scene, const CameraPose& pose, const StereoLayout& layout,
                      const RenderSettings& settings) {
  const int half = layout.width / 2;
  LinearImage picture(layout.width, layout.height);
  // Centre of the visible part of each half: the right half loses its last columns.
  const double centre_y = layout.visible_height / 2.0;
  const double centre_x = std::min(half, layout.visible_width - half) / 2.0;
  const double separation = layout.eye_separation_degrees;
  RenderView(scene, Camera(EyePose(pose, Eye::kRight, separation), half, layout.height, centre_x, centre_y), settings,
             &picture, 0);
  RenderView(scene, Camera(EyePose(pose, Eye::kLeft, separation), half, layout.height, centre_x, centre_y), settings,
             &picture, half);
  return ToDisplay(picture);
}

RgbImage RenderSlide(int slide, const RenderSettings& settings) {
  return RenderStereo(BuildEngine(AssemblyForSlide(slide)), SlidePose(slide), StereoLayout{}, settings);
}

}  // namespace tovan::render
