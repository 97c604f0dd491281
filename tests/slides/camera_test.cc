#include "tools/camera.h"

#include <gtest/gtest.h>

#include "tools/slide_view.h"

namespace tovan::render {
namespace {

const CameraPose kPose{{0, 0, 0}, 30, 20, 500, 100};

// Average column of the lit pixels in columns [x0, x0 + w) of the picture, relative to x0.
double LitCentre(const RgbImage& picture, int x0, int w) {
  double sum = 0;
  int count = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* p = picture.row(y) + 3 * (x0 + x);
      if (p[0] + p[1] + p[2] > 30) {
        sum += x;
        ++count;
      }
    }
  }
  EXPECT_GT(count, 0);
  return count ? sum / count : 0;
}

TEST(Camera, TheTargetLandsOnTheChosenPixel) {
  Camera camera(kPose, 64, 48, 20, 10);
  Ray ray = camera.RayThrough(20, 10);
  Vec3 to_target = Normalize(kPose.target - ray.origin);
  EXPECT_NEAR(Dot(ray.dir, to_target), 1, 1e-12);
  EXPECT_NEAR(Length(ray.origin - kPose.target), kPose.distance, 1e-9);
}

TEST(Camera, UpInTheWorldIsUpInThePictureAndViewHeightSetsTheScale) {
  Camera camera(kPose, 64, 48, 32, 24);
  // Rays through the top and bottom edges meet the plane through the target view_height
  // apart; the top one passes above the target.
  Ray top = camera.RayThrough(32, 0), bottom = camera.RayThrough(32, 48);
  Vec3 forward = Normalize(kPose.target - camera.eye());
  auto on_plane = [&](const Ray& r) { return r.origin + r.dir * (kPose.distance / Dot(r.dir, forward)); };
  EXPECT_NEAR(Length(on_plane(top) - on_plane(bottom)), kPose.view_height, 1e-6);
  EXPECT_GT(on_plane(top).y, on_plane(bottom).y);
}

TEST(Camera, StereoPairIsForCrossedEyes) {
  // A ball well in front of the target. Seen cross-eyed, the left half is the right eye's
  // view, where a near object sits further left than in the left eye's view.
  Scene scene;
  Vec3 towards_camera = Normalize(Camera(kPose, 8, 8, 4, 4).eye() - kPose.target);
  scene.Add("ball", Finish::kCastAluminium, Sphere(towards_camera * 150, 8));
  StereoLayout layout;
  layout.width = 160;
  layout.height = 120;
  layout.visible_width = 160;
  layout.visible_height = 120;
  RenderSettings settings;
  settings.threads = 1;
  RgbImage picture = RenderStereo(scene, kPose, layout, settings);
  double right_eye = LitCentre(picture, 0, 80), left_eye = LitCentre(picture, 80, 80);
  EXPECT_LT(right_eye + 2, left_eye);
}

TEST(Camera, EyesSwingApartByTheSeparationAboutTheTarget) {
  CameraPose right = EyePose(kPose, Eye::kRight, 4), left = EyePose(kPose, Eye::kLeft, 4);
  EXPECT_DOUBLE_EQ(right.yaw_degrees - left.yaw_degrees, 4);
  Camera r(right, 8, 8, 4, 4), l(left, 8, 8, 4, 4), middle(kPose, 8, 8, 4, 4);
  EXPECT_GT(Dot(r.eye() - l.eye(), middle.right()), 0) << "the right eye stands to the right";
}

}  // namespace
}  // namespace tovan::render
