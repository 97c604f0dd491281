#pragma once
// A pinhole camera aimed at a target, sized for any picture: the slides' stereo halves and the
// square application icons.

#include "tools/vec3.h"

namespace tovan::render {

struct CameraPose {
  Vec3 target;           // the point the camera looks at
  double yaw_degrees;    // about world y; 0 looks from +z, positive moves the camera towards +x
  double pitch_degrees;  // height above the horizon, looking down at the target
  double distance;       // from the target, mm
  double view_height;    // mm of the plane through the target that the picture's height spans
};

class Camera {
 public:
  // The target lands at pixel (centre_x, centre_y) of a width x height picture; off-centre
  // lets a slide keep its subject inside the part of the picture the player shows.
  Camera(const CameraPose& pose, int width, int height, double centre_x, double centre_y);

  // The ray through picture position (px, py): (0, 0) is the top-left corner of the top-left
  // pixel, so pixel (i, j) is centred on (i + 0.5, j + 0.5).
  Ray RayThrough(double px, double py) const;
  Vec3 eye() const { return eye_; }
  Vec3 right() const { return right_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  Vec3 eye_, right_, up_, target_;
  int width_, height_;
  double centre_x_, centre_y_, mm_per_pixel_;
};

enum class Eye { kLeft, kRight };

// One eye's pose of a stereo pair: the camera swung about the vertical through the target by
// half of `separation_degrees`, the right eye towards the camera's right. Swinging (rather
// than sliding) keeps the target at the same place in both views, so it sits at the depth of
// the picture and nearer parts stand out in front of it.
CameraPose EyePose(const CameraPose& pose, Eye eye, double separation_degrees);

}  // namespace tovan::render
