/*
 * Checks the mapping between world, screen and image coordinates, and the Affine2 arithmetic,
 * against values worked out by hand. Each camera case is mapped forwards and back, so both
 * directions must agree.
 */
#include "engine/render/camera_view.h"

#include <gtest/gtest.h>

namespace hh {
namespace {

void ExpectNear(glm::vec2 a, glm::vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST(CameraView, MapsWorldToScreenAndImageAndBack) {
  struct Case {
    glm::vec2 position;
    float size;
    int w, h;
    glm::vec2 world, screen;
  };
  // The size is half the visible height: 8 shows 16 units, and 1920 / 16 = 120 pixels a unit, so x
  // = -4.5 lies 540 pixels left of the centre, at 0.
  const Case cases[] = {
      {{0, 0}, 8, 1080, 1920, {0, 0}, {540, 960}},   // centre
      {{0, 0}, 8, 1080, 1920, {0, 8}, {540, 1920}},  // top edge
      {{0, 0}, 8, 1080, 1920, {-4.5f, -8}, {0, 0}},  // bottom left corner
      {{2, -1}, 8, 540, 960, {2, -1}, {270, 480}},   // camera moved
      {{0, 1.75f}, 8 / 1.88f, 540, 960, {1, 1.75f}, {270 + 1 * 960 / (16 / 1.88f), 480}},  // zoomed in
  };
  for (const Case& c : cases) {
    CameraView v{c.position, c.size, c.w, c.h};
    ExpectNear(v.WorldToScreenPoint(c.world), c.screen);
    ExpectNear(v.ScreenToWorldPoint(c.screen), c.world);
    // Image rows run downwards from the top.
    ExpectNear(v.WorldToImage().Apply(c.world), {c.screen.x, float(c.h) - c.screen.y});
  }
}

TEST(CameraView, ADegenerateSizeStaysFinite) {
  // NaN makes ordered comparisons false, so a check like size <= 0 would not catch it.
  for (float size : {0.0f, -3.0f, std::nanf("")}) {
    CameraView v{{0, 0}, size, 100, 200};
    glm::vec2 p = v.ScreenToWorldPoint({10, 10});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << size;
  }
}

TEST(Affine2, ComposesInOrderAndInverts) {
  // The rightmost factor applies first: (1, 0) scales to (2, 0), turns to (0, 2) and moves to (10,
  // 2).
  Affine2 t = Affine2::Translate({10, 0}) * Affine2::Rotate(float(M_PI / 2)) * Affine2::Scale({2, 3});
  ExpectNear(t.Apply({1, 0}), {10, 2});
  ExpectNear(t.Apply({0, 1}), {7, 0});
  ExpectNear(Affine2::TRS({10, 0}, float(M_PI / 2), {2, 3}).Apply({0, 1}), {7, 0});
  ExpectNear(t.Inverse().Apply(t.Apply({0.3f, -4})), {0.3f, -4});
}

}  // namespace
}  // namespace hh
