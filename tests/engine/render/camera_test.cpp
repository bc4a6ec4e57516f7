/*
 * Checks the camera's conversion between screen and world points, the choice of the main camera,
 * and the tween of its size. Each test builds its own engine and then its cameras, since creating
 * an object needs no engine passed in. Sizes are half the height of the view, in world units.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/input/screen.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/run_state.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"

namespace hh {
namespace {

Camera* MakeCamera(const char* name, float size, glm::vec3 at) {
  Object* o = Object::Create(name);
  o->SetPosition(at);
  auto* cam = o->AddComponent<Camera>();
  cam->orthographicSize = size;
  return cam;
}

TEST(CameraTest, RoundTripsForAnyFramingAndScreen) {
  struct Case {
    int w, h;
    float size;
    glm::vec3 at;
  };
  const Case cases[] = {
      {1080, 1920, 8, {0, 0, -10}},
      {1170, 2532, 9.3f, {2.5f, 1.75f, -10}},  // a tall phone
      {1536, 2048, 4.25f, {-3, 7, -10}},       // a tablet, zoomed in
      {1, 1, 8, {0, 0, -10}},
  };
  RunState run;  // the screen sizes below end with it
  for (const auto& c : cases) {
    Engine engine;
    Screen::SetSize(c.w, c.h);
    Camera* cam = MakeCamera("Main Camera", c.size, c.at);
    // Bottom left of the screen is the bottom left of the view, y up.
    const glm::vec3 corner = cam->ScreenToWorldPoint({0, 0, 10});
    // The half width is the size times the screen's aspect: 8 * 1080 / 1920 = 4.5, so the first
    // case has its corner at (-4.5, -8).
    EXPECT_NEAR(corner.x, c.at.x - c.size * float(c.w) / c.h, 1e-4f);
    EXPECT_NEAR(corner.y, c.at.y - c.size, 1e-4f);
    // The z of a screen point is the distance in front of the camera: 10 from a camera at -10
    // lands on 0.
    EXPECT_NEAR(corner.z, c.at.z + 10, 1e-4f);
    for (glm::vec3 p : {glm::vec3(0, 0, 10), glm::vec3(c.w * 0.3f, c.h * 0.9f, 10), glm::vec3(c.w, 17, 3)}) {
      const glm::vec3 back = cam->WorldToScreenPoint(cam->ScreenToWorldPoint(p));
      EXPECT_NEAR(glm::distance(back, p), 0, 1e-2f) << c.w << "x" << c.h << " at " << p.x << "," << p.y;
    }
  }
}

TEST(CameraTest, MainIsTheEnabledOneTaggedSo) {
  Engine engine;
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* ui = MakeCamera("UI Camera", 5, {});
  EXPECT_EQ(Camera::main(), ui) << "the only one there is";
  Camera* main = MakeCamera("Main Camera", 8, {});
  main->gameObject()->SetTag("MainCamera");  // tagged after it woke
  EXPECT_EQ(Camera::main(), main);
  // The tag alone is not enough: a disabled camera gives way to an untagged one that is enabled.
  main->SetEnabled(false);
  EXPECT_EQ(Camera::main(), ui);
  main->SetEnabled(true);
  Destroy(main->gameObject());
  // Destroy takes effect during a frame, so one has to pass before the choice changes.
  engine.Step(1.0f / 60);
  EXPECT_EQ(Camera::main(), ui);
}

TEST(CameraTest, ACameraShrunkToNothingStaysFinite) {
  Engine engine;
  // A view of no height would make the scale to pixels a division by zero.
  Camera* cam = MakeCamera("Main Camera", 0, {1, 1, -10});
  const glm::vec3 p = cam->WorldToScreenPoint({5, 5, 0});
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST(CameraTest, ItsSizeTweensAndTheTweenDiesWithTheCamera) {
  Engine engine;
  Camera* cam = MakeCamera("Main Camera", 8, {});
  // Kept apart because cam may not be used once the component is destroyed.
  Object* holder = cam->gameObject();
  DOOrthoSize(cam, 8 / 1.88f, 1).SetEase(Ease::Linear);
  engine.Run(1);
  EXPECT_NEAR(cam->orthographicSize, 8 / 1.88f, 1e-4f);
  int updates = 0;
  DOOrthoSize(cam, 8, 1).OnUpdate([&] { ++updates; });
  engine.Run(0.5f);
  Destroy(cam);  // the camera goes, its object stays
  engine.Run(1);
  // Half a second at 60 frames a second gives 30 updates, and the frame that carries out the
  // destroy gives one more.
  EXPECT_EQ(updates, 31);  // the frame of the destroy still has its camera
  // Kill returns how many tweens it ended, so 0 means none is left under the object.
  EXPECT_EQ(DOTween::Kill(holder), 0);
}

}  // namespace
}  // namespace hh
