#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/input/camera.h"
#include "engine/input/screen.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"

namespace hh {
namespace {

TEST(InputTest, APressAndReleaseInOneFrameAreSeenInTwo) {
  Engine engine;
  Input::FeedTouch(0, TouchPhase::Began, {10, 20});
  Input::FeedTouch(0, TouchPhase::Moved, {15, 20});
  Input::FeedTouch(0, TouchPhase::Ended, {15, 25});
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "the first finger drives the mouse";
  EXPECT_EQ(Input::mousePosition(), glm::vec2(15, 20));
  Input::EndFrame();
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  Input::EndFrame();
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST(InputTest, ASecondFingerLeavesTheMouseAlone) {
  Engine engine;
  Input::FeedTouch(0, TouchPhase::Began, {10, 10});
  Input::FeedTouch(1, TouchPhase::Began, {50, 50});
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::mousePosition(), glm::vec2(10, 10));
  Input::EndFrame();
  Input::FeedTouch(1, TouchPhase::Ended, {50, 50});
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  Input::EndFrame();
}

TEST(CameraTest, ScreenAndWorldMapBothWays) {
  Engine engine;
  Screen::SetSize(1080, 1920);
  Object* o = Object::Create("Main Camera");
  o->SetTag("MainCamera");
  o->SetLocalPosition({1, 2, -10});
  Camera* cam = o->AddComponent<Camera>();
  ASSERT_EQ(Camera::main(), cam);
  const glm::vec3 centre = cam->ScreenToWorldPoint({540, 960, 0});
  EXPECT_FLOAT_EQ(centre.x, 1);
  EXPECT_FLOAT_EQ(centre.y, 2);
  const glm::vec3 corner = cam->ScreenToWorldPoint({0, 1920, 0});
  EXPECT_FLOAT_EQ(corner.x, 1 - 4.5f);
  EXPECT_FLOAT_EQ(corner.y, 2 + 8);
  const glm::vec3 back = cam->WorldToScreenPoint({3, -1, 0});
  const glm::vec3 again = cam->ScreenToWorldPoint({back.x, back.y, 0});
  EXPECT_NEAR(again.x, 3, 1e-4);
  EXPECT_NEAR(again.y, -1, 1e-4);
}

}  // namespace
}  // namespace hh
