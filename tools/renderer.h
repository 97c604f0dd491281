#pragma once
// Turns a scene and a camera into pixels, with supersampling where the picture needs it.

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

// Renders the camera's view into the columns [x0, x0 + camera.width()) of *image.
void RenderView(const Scene& scene, const Camera& camera, const RenderSettings& settings,
                LinearImage* image, int x0);

}  // namespace tovan::render
