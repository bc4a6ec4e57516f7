#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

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

struct Node {
  glm::vec2 anchorMin, anchorMax, size, position, pivot;
};

// A chain of stretched and pinned rectangles, with a plain object (no rectangle) in the middle:
// the whole-tree layout must place every one where placing it alone would.
TEST(RectTransformTest, TheTreeLayoutAgreesWithPlacingEachRectangleAlone) {
  Engine engine;
  Screen::SetSize(540, 960);
  Object* root = Object::Create("Canvas");
  root->AddComponent<RectTransform>();
  root->AddComponent<CanvasScaler>();
  root->AddComponent<Canvas>();

  const Node chain[] = {
      {{0, 0}, {1, 1}, {-40, -100}, {0, 10}, {0.5f, 0.5f}},
      {{0, 1}, {1, 1}, {-20, 300}, {5, -20}, {0.5f, 1}},
      {{0.25f, 0}, {0.75f, 1}, {10, -30}, {-7, 3}, {0, 0}},
      {{1, 0}, {1, 0}, {120, 80}, {-15, 25}, {1, 0}},
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {30, 30}, {2, 2}, {0.3f, 0.7f}},
  };
  std::vector<Object*> nodes;
  Object* parent = root;
  for (const Node& n : chain) {
    Object* o = Object::Create("n" + std::to_string(nodes.size()), parent);
    o->AddComponent<RectTransform>()->Set(n.anchorMin, n.anchorMax, n.size, n.position, n.pivot);
    nodes.push_back(o);
    parent = o;
  }
  Object* plain = Object::Create("plain", nodes[2]);
  Object* under = Object::Create("under", plain);
  under->AddComponent<RectTransform>()->Set({0, 0}, {1, 1}, {0, 0}, {4, 4}, {0.5f, 0.5f});
  nodes.push_back(under);
  engine.Step(1.0f / 60);

  // Grow an outer rectangle: everything inside follows on the next layout.
  nodes[0]->GetComponent<RectTransform>()->SetSizeDelta({-10, -60});
  RectTransform::SyncTree(root);
  std::vector<glm::vec3> tree;
  for (Object* o : nodes) tree.push_back(o->localPosition());

  for (Object* o : nodes) o->GetComponent<RectTransform>()->Sync();
  for (size_t i = 0; i < nodes.size(); ++i) {
    EXPECT_NEAR(tree[i].x, nodes[i]->localPosition().x, 1e-4f) << nodes[i]->name();
    EXPECT_NEAR(tree[i].y, nodes[i]->localPosition().y, 1e-4f) << nodes[i]->name();
  }
  // Under a plain object a stretched rectangle has nothing to stretch over.
  EXPECT_NEAR(under->localPosition().x, 4.0f, 1e-4f);
  // The pinned corner sits at the right edge of its parent's rectangle.
  const glm::vec2 parentSize = nodes[2]->GetComponent<RectTransform>()->size();
  EXPECT_NEAR(nodes[3]->localPosition().x, parentSize.x - 15.0f, 1e-3f);
}

}  // namespace
}  // namespace hh
