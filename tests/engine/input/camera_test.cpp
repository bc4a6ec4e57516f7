/*
 * Checks the camera's conversion between screen pixels and world units, the choice of the main
 * camera, and the tween of its size. The tests share a fixture that holds an engine and a portrait
 * screen.
 */
#include "engine/input/camera.h"

#include <gtest/gtest.h>

#include "engine/input/screen.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"

namespace hh {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  // The screen size outlives a test, so it is set before each one and put back after those that
  // change it.
  void SetUp() override { Screen::SetSize(1080, 1920); }
  void TearDown() override { Screen::SetSize(1080, 1920); }

  Camera* MakeCamera(const char* name, float size, glm::vec3 at) {
    Object* o = Object::Create(name);
    o->SetPosition(at);
    auto* cam = o->AddComponent<Camera>();
    cam->orthographicSize = size;
    return cam;
  }
  Engine engine;
};

// Size 8 is half the view's height: 16 units over 1920 pixels is 120 pixels a unit, so 1080 pixels
// span 9 units, 4.5 to each side. The screen z is the distance from the camera, so 10 from z = -10
// lands on 0.
TEST_F(CameraTest, MapsTheScreenOntoTheViewWithYUp) {
  Camera* cam = MakeCamera("Main Camera", 8, {0, 0, -10});
  struct Case {
    glm::vec3 screen, world;
  };
  const Case cases[] = {
      {{540, 960, 10}, {0, 0, 0}},
      {{0, 0, 10}, {-4.5f, -8, 0}},  // bottom left
      {{1080, 1920, 10}, {4.5f, 8, 0}},
      {{1080, 0, 0}, {4.5f, -8, -10}},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(glm::distance(cam->ScreenToWorldPoint(c.screen), c.world), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(cam->WorldToScreenPoint(c.world), c.screen), 0, 1e-2f);
  }
}

TEST_F(CameraTest, RoundTripsForAnyFramingAndScreen) {
  struct Case {
    int w, h;
    float size;
    glm::vec3 at;
    float turn;  // degrees about the view axis
  };
  const Case cases[] = {
      {1080, 1920, 8, {0, 0, -10}, 0},
      {1170, 2532, 9.3f, {2.5f, 1.75f, -10}, 0},
      {1536, 2048, 4.25f, {-3, 7, -10}, 0},
      {720, 1280, 6, {1, 1, -5}, 30},
  };
  for (const auto& c : cases) {
    // A new engine for each case keeps the earlier cases' cameras out of it.
    Engine fresh;
    Screen::SetSize(c.w, c.h);
    Camera* cam = MakeCamera("Main Camera", c.size, c.at);
    cam->gameObject()->SetEulerZ(c.turn);
    for (glm::vec3 p : {glm::vec3(0, 0, 10), glm::vec3(c.w * 0.3f, c.h * 0.9f, 10), glm::vec3(c.w, 17, 3)}) {
      const glm::vec3 back = cam->WorldToScreenPoint(cam->ScreenToWorldPoint(p));
      EXPECT_NEAR(glm::distance(back, p), 0, 1e-2f) << c.w << "x" << c.h << " at " << p.x << "," << p.y;
    }
    EXPECT_NEAR(cam->aspect(), float(c.w) / c.h, 1e-6f);
  }
}

TEST_F(CameraTest, MainIsTheEnabledOneTaggedSo) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* ui = MakeCamera("UI Camera", 5, {});
  EXPECT_EQ(Camera::main(), ui);  // the only one there is
  Camera* main = MakeCamera("Main Camera", 8, {});
  main->gameObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), main);
  // An inactive camera does not count even with the tag, so the choice falls back to the untagged
  // one.
  main->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), ui);
  Destroy(ui->gameObject());
  // The step lets the destruction take effect before the camera is looked up again.
  engine.Step(1.0f / 60);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, OrthographicSizeTweensWithTheCamera) {
  Camera* cam = MakeCamera("Main Camera", 8, {});
  Object* holder = cam->gameObject();
  cam->DOOrthoSize(4, 1);
  engine.Run(0.5f);
  // Half of the one-second tween from 8 to 4 gives 6.
  EXPECT_NEAR(cam->orthographicSize, 6, 1e-3f);
  // The tween still has half a second to run, and must not outlive its camera just because the
  // object remains.
  Destroy(cam);  // the camera goes, its object stays
  engine.Run(1);
  EXPECT_FALSE(Tween::IsTweening(holder));
}

}  // namespace
}  // namespace hh
