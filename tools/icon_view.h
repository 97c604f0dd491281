#pragma once
// The application icon: one square view (not a stereo pair) of the engine's moving parts, the
// pistons on their yoke with the crankshaft, flywheel and pulley across them. That cross
// still reads as an engine at 48 pixels, where the closed cylinder is only a grey post.

#include <array>

#include "tools/camera.h"
#include "tools/image.h"
#include "tools/renderer.h"

namespace tovan::render {

// The sizes a desktop asks for most (pixels, square); the files are named after them.
inline constexpr std::array<int, 3> kIconSizes = {48, 128, 256};

// The build as the icon shows it: slide 18's, the last before the liner hides the pistons.
inline constexpr int kIconSlide = 18;

CameraPose IconPose();

// The icon at `size` x `size` pixels on a transparent background: each pixel's alpha is the
// share of it the engine covers.
RgbaImage RenderIcon(int size, const RenderSettings& settings);

}  // namespace tovan::render
