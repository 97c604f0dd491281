#pragma once
// How a slide frames the engine: the camera's slow path through the show, and the stereo
// pair that fills each 1024 x 768 slide.

#include "tools/camera.h"
#include "tools/image.h"
#include "tools/renderer.h"

namespace tovan::render {

struct StereoLayout {
  int width = 1024, height = 768;  // the whole slide; each eye gets half the width
  // The player shows only the top-left visible_width x visible_height pixels.
  int visible_width = 1018, visible_height = 736;
  // The angle between the two eyes' views: a few degrees, as the eyes see a model on a desk.
  double eye_separation_degrees = 4;
};

// The camera for slide `slide` (1..24): it starts close on the first piston and draws back
// smoothly, and swings a little, until the whole engine fills the picture.
CameraPose SlidePose(int slide);

// The stereo pair for cross-eyed viewing: the left half is what the right eye sees and the
// right half what the left eye sees. Each half is centred on the visible part of the picture.
RgbImage RenderStereo(const Scene& scene, const CameraPose& pose, const StereoLayout& layout,
                      const RenderSettings& settings);

// Slide `slide` as the show carries it.
RgbImage RenderSlide(int slide, const RenderSettings& settings);

}  // namespace tovan::render
