#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/draw_list.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw.h"

namespace hh {
namespace {

constexpr float kFrame = 1.0f / 60;

// A canvas with a stretched panel, a corner badge in it, a hidden menu with a button, and a
// plain object (no rectangle) holding a stretched rectangle: each kind of parent a rectangle
// can have.
struct Tree {
  Tree() {
    Screen::SetSize(540, 960);
    canvasObj = Object::Create("Canvas");
    canvasObj->AddComponent<RectTransform>();
    scaler = canvasObj->AddComponent<CanvasScaler>();
    canvas = canvasObj->AddComponent<Canvas>();
    panel = Node("panel", canvasObj, {0, 0}, {1, 1}, {-100, -200}, {0, 0});
    badge = Node("badge", panel, {1, 1}, {1, 1}, {100, 100}, {-50, -50});
    menu = Node("menu", canvasObj, {0, 0}, {1, 0}, {0, 400}, {0, 200}, {0.5f, 0});
    button = Node("button", menu, {0.5f, 0}, {0.5f, 0}, {300, 120}, {0, 80});
    button->AddComponent<Image>();
    plain = Object::Create("plain", panel);
    under = Node("under", plain, {0, 0}, {1, 1}, {10, 10}, {4, 4});
    menu->SetActive(false);
    engine.Step(kFrame);
  }

  static Object* Node(const std::string& name, Object* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                      glm::vec2 size, glm::vec2 pos, glm::vec2 pivot = glm::vec2(0.5f)) {
    Object* o = Object::Create(name, parent);
    o->AddComponent<RectTransform>()->Set(anchorMin, anchorMax, size, pos, pivot);
    return o;
  }

  // The world corners of every active rectangle, in hierarchy order.
  std::vector<glm::vec2> Corners() const {
    std::vector<glm::vec2> out;
    for (RectTransform* rt : canvasObj->GetComponentsInChildren<RectTransform>()) {
      glm::vec2 c[4];
      rt->GetWorldCorners(c);
      out.insert(out.end(), {c[0], c[2]});
    }
    return out;
  }
  // What a full layout of everything, hidden or not, makes of the same tree.
  std::vector<glm::vec2> FullLayoutCorners() {
    RectTransform::SyncTree(canvasObj);
    return Corners();
  }

  Engine engine;
  Object *canvasObj, *panel, *badge, *menu, *button, *plain, *under;
  CanvasScaler* scaler;
  Canvas* canvas;
};

void ExpectSame(const std::vector<glm::vec2>& a, const std::vector<glm::vec2>& b, const std::string& what) {
  ASSERT_EQ(a.size(), b.size()) << what;
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_NEAR(a[i].x, b[i].x, 1e-3f) << what << ", corner " << i;
    EXPECT_NEAR(a[i].y, b[i].y, 1e-3f) << what << ", corner " << i;
  }
}

// Each change moves something on screen; the next frame must lay it out to exactly what a
// full layout gives, and must have placed rectangles to do it.
TEST(CanvasLayoutTest, EveryKindOfChangeLaysOutAgainLikeAFullLayout) {
  struct Case {
    const char* what;
    std::function<void(Tree&)> change;
  };
  const Case cases[] = {
      {"an anchor",
       [](Tree& t) {
         t.badge->GetComponent<RectTransform>()->SetAnchorMin({0, 1});
       }},
      {"a parent's size",
       [](Tree& t) {
         t.panel->GetComponent<RectTransform>()->SetSizeDelta({-300, -50});
       }},
      {"a parent's pivot",
       [](Tree& t) {
         t.panel->GetComponent<RectTransform>()->SetPivot({0, 0});
       }},
      {"a parent's offsets",
       [](Tree& t) {
         t.panel->GetComponent<RectTransform>()->SetOffsets({20, 40}, {-60, -10});
       }},
      {"the screen", [](Tree&) { Screen::SetSize(1080, 1920); }},
      {"the scaler",
       [](Tree& t) {
         t.scaler->referenceResolution = {720, 1280};
       }},
      {"a new parent", [](Tree& t) { t.badge->SetParent(t.canvasObj, false); }},
      {"a move from outside",
       [](Tree& t) {
         t.badge->SetLocalPosition({12, 34, 0});
       }},
      {"a tween",
       [](Tree& t) {
         DOLocalMove(t.badge, {-80, 60, 0}, 0.5f);
       }},
      {"a rectangle added under a plain parent", [](Tree& t) { t.plain->AddComponent<RectTransform>(); }},
      {"a rectangle destroyed", [](Tree& t) { Destroy(t.panel->GetComponent<RectTransform>()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tree t;
    const std::vector<glm::vec2> before = t.Corners();
    const long placed = t.canvas->nodesLaidOut();
    c.change(t);
    t.engine.Step(kFrame);
    t.engine.Step(kFrame);  // a tween moves from its second frame
    const std::vector<glm::vec2> laidOut = t.Corners();
    EXPECT_NE(laidOut, before) << "the change moved nothing, so it shows nothing";
    EXPECT_GT(t.canvas->nodesLaidOut(), placed);
    ExpectSame(laidOut, t.FullLayoutCorners(), c.what);
  }
}

TEST(CanvasLayoutTest, NothingChangedLaysOutNothing) {
  Tree t;
  const long placed = t.canvas->nodesLaidOut();
  const std::vector<glm::vec2> before = t.Corners();
  // Frames, a draw, a tap on empty space, a change that is no layout's business.
  for (int i = 0; i < 3; ++i) t.engine.Step(kFrame);
  DrawList list;
  DrawUserInterface(list, 960);
  Input::FeedPointer({0, TouchPhase::Began, {5, 5}});
  t.engine.Step(kFrame);
  Input::FeedPointer({0, TouchPhase::Ended, {5, 5}});
  t.engine.Step(kFrame);
  t.badge->SetLocalScale({2, 2, 1});
  t.engine.Step(kFrame);
  EXPECT_EQ(t.canvas->nodesLaidOut(), placed);
  EXPECT_FALSE(t.canvas->layoutDirty());
  t.badge->SetLocalScale({1, 1, 1});
  EXPECT_EQ(t.Corners(), before);
}

// A hidden menu is not laid out when it changes, yet it is right the moment it is shown, before
// any frame has run.
TEST(CanvasLayoutTest, AMenuShownAfterChangesWhileHiddenIsRightBeforeItsFirstFrame) {
  Tree t;
  auto buttonCorners = [&] {
    std::array<glm::vec2, 4> c;
    t.button->GetComponent<RectTransform>()->GetWorldCorners(c.data());
    return c;
  };
  const glm::vec3 hidden = t.menu->localPosition();
  t.menu->GetComponent<RectTransform>()->SetPivot({0.5f, 1});
  t.engine.Step(kFrame);
  EXPECT_EQ(t.menu->localPosition(), hidden) << "a hidden menu was laid out";
  t.menu->SetActive(true);
  const std::vector<glm::vec2> shown = t.Corners();
  ExpectSame(shown, t.FullLayoutCorners(), "shown");
  // The button is hit where it is drawn.
  const auto c = buttonCorners();
  const auto hits = EventSystem::RaycastAll((c[0] + c[2]) * 0.5f);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front()->gameObject(), t.button);
}

// Code may place a hidden rectangle before showing it; after a resize, the move must be taken
// against the new screen, not the one it was last laid out on.
TEST(CanvasLayoutTest, AHiddenRectangleMovedAfterAResizeStaysWhereItWasPut) {
  Tree t;
  t.panel->SetActive(false);
  Screen::SetSize(1080, 1440);
  t.engine.Step(kFrame);
  t.badge->SetLocalPosition({30, 40, 0});
  t.panel->SetActive(true);
  t.engine.Step(kFrame);
  EXPECT_NEAR(t.badge->localPosition().x, 30, 1e-3f);
  EXPECT_NEAR(t.badge->localPosition().y, 40, 1e-3f);
}

}  // namespace
}  // namespace hh
