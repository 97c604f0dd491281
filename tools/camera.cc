/*
 * Places the eye around the target by yaw, pitch and distance, then aims rays through the plane
 * that holds the target.
 */
#include "tools/camera.h"

#include <cmath>

namespace tovan::render {

Camera::Camera(const CameraPose& pose, int width, int height, double centre_x, double centre_y)
    : target_(pose.target),
      width_(width),
      height_(height),
      centre_x_(centre_x),
      centre_y_(centre_y),
      mm_per_pixel_(pose.view_height / height) {
  double yaw = Radians(pose.yaw_degrees), pitch = Radians(pose.pitch_degrees);
  Vec3 back{std::cos(pitch) * std::sin(yaw), std::sin(pitch), std::cos(pitch) * std::cos(yaw)};
  eye_ = pose.target + back * pose.distance;
  Vec3 forward = -back;
  // Needs a pitch short of 90 degrees: looking straight up or down, forward is parallel to world y
  // and the cross product vanishes.
  right_ = Normalize(Cross(forward, {0, 1, 0}));
  up_ = Cross(right_, forward);
}

Ray Camera::RayThrough(double px, double py) const {
  // py grows downwards, so up_ is subtracted.
  Vec3 on_plane = target_ + right_ * ((px - centre_x_) * mm_per_pixel_) - up_ * ((py - centre_y_) * mm_per_pixel_);
  return {eye_, Normalize(on_plane - eye_)};
}

CameraPose EyePose(const CameraPose& pose, Eye eye, double separation_degrees) {
  CameraPose turned = pose;
  // With 6 degrees of separation, yaw 30 becomes 33 for the right eye and 27 for the left.
  turned.yaw_degrees += (eye == Eye::kRight ? 0.5 : -0.5) * separation_degrees;
  return turned;
}

}  // namespace tovan::render
