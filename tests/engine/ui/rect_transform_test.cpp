#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>

#include "engine/input/screen.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"

namespace hh {
namespace {

// A corner badge two levels under the canvas follows its anchors through a screen change, and
// one frame's layout puts it where asking it alone would.
TEST(RectTransformTest, NestedAnchorsFollowTheScreen) {
  Engine engine;
  Screen::SetSize(540, 960);
  Object* canvasObj = Object::Create("Canvas");
  canvasObj->AddComponent<RectTransform>();
  canvasObj->AddComponent<CanvasScaler>();
  canvasObj->AddComponent<Canvas>();
  Object* panel = Object::Create("panel", canvasObj);
  panel->AddComponent<RectTransform>()->Set({0, 0}, {1, 1}, {-100, -200}, {0, 0});
  Object* badge = Object::Create("badge", panel);
  auto* rt = badge->AddComponent<RectTransform>();
  rt->Set({1, 1}, {1, 1}, {100, 100}, {-50, -50});

  auto corners = [&] {
    glm::vec2 c[4];
    rt->GetWorldCorners(c);
    return std::pair{c[0], c[2]};
  };
  engine.Step(1.0f / 60);
  auto [low, high] = corners();
  EXPECT_NEAR(low.x, 465, 1e-3);
  EXPECT_NEAR(low.y, 860, 1e-3);
  EXPECT_NEAR(high.x, 515, 1e-3);
  EXPECT_NEAR(high.y, 910, 1e-3);

  Screen::SetSize(1080, 1920);
  engine.Step(1.0f / 60);
  std::tie(low, high) = corners();
  EXPECT_NEAR(low.x, 930, 1e-3);
  EXPECT_NEAR(low.y, 1720, 1e-3);
  EXPECT_NEAR(high.x, 1030, 1e-3);
  EXPECT_NEAR(high.y, 1820, 1e-3);
  const glm::vec3 laidOut = badge->localPosition();
  rt->Sync();
  EXPECT_EQ(badge->localPosition(), laidOut);
}

}  // namespace
}  // namespace hh
