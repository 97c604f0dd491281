#pragma once
// Turns a scene and a camera into pixels, with supersampling where the picture needs it.

#include <vector>

#include "tools/camera.h"
#include "tools/image.h"
#include "tools/scene.h"

namespace tovan::render {

struct RenderSettings {
  // Edge pixels get edge_samples x edge_samples samples; the rest one. Which pixels count as
  // edges depends only on the first pass, never on timing, so any thread count gives the
  // same picture.
  int edge_samples = 3;
  // Display-value difference to a neighbour (0..1) above which a pixel is resampled.
  double edge_contrast = 0.04;
  int threads = 2;
};

// Renders the camera's view into the columns [x0, x0 + camera.width()) of *image. Where
// nothing is met the colour is black, so edge pixels hold colour already weighted by how much
// of them the engine covers. If `coverage` is given it gets that share, 0..1 per pixel of the
// view (row-major, camera.width() x camera.height()): the alpha of a picture with a
// transparent background.
void RenderView(const Scene& scene, const Camera& camera, const RenderSettings& settings, LinearImage* image, int x0,
                std::vector<double>* coverage = nullptr);

}  // namespace tovan::render
