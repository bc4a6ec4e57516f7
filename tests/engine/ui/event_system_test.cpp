/*
 * Tests pointer handling and canvas scaling on a small interface built afresh for each test.
 * Buttons append their name to a shared list when clicked, so a test sends presses and releases at
 * pixel positions and then compares the list. Some tests call the event system directly without
 * running a frame; the last feeds touches to the input and lets engine frames deliver them.
 */
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace hh {
namespace {

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    Screen::SetSize(540, 960);
    canvasObj = Object::Create("Canvas");
    canvasObj->AddComponent<RectTransform>();
    auto* scaler = canvasObj->AddComponent<CanvasScaler>();
    scaler->matchWidthOrHeight = 0;
    canvas = canvasObj->AddComponent<Canvas>();
  }
  // Size and position are in canvas units from the parent's centre; at the 0.5 scale a 200-unit
  // button covers 100 pixels.
  Object* AddButton(const std::string& name, glm::vec2 anchoredPos, glm::vec2 size,
                    Object* parent = nullptr) {
    Object* o = Object::Create(name, parent ? parent : canvasObj);
    o->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, size, anchoredPos);
    o->AddComponent<Image>();
    o->AddComponent<Button>()->onClick.AddListener([this, name] { clicks.push_back(name); });
    return o;
  }
  // A member, so it is constructed before the constructor body creates any object.
  Engine engine;
  Object* canvasObj;
  Canvas* canvas;
  std::vector<std::string> clicks;
};

TEST_F(UiTest, TheCanvasScalesTheReferenceScreenToPixels) {
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  EXPECT_EQ(canvas->canvasSize(), glm::vec2(1080, 1920));
  Object* top = Object::Create("top", canvasObj);
  auto* rt = top->AddComponent<RectTransform>();
  // Centred 100 units below the top edge and 200 high, it spans 1720 to 1920 units, or 860 to 960
  // pixels.
  rt->Set({0, 1}, {1, 1}, {0, 200}, {0, -100});
  glm::vec2 corners[4];
  rt->GetWorldCorners(corners);
  EXPECT_NEAR(corners[0].x, 0, 1e-3);
  EXPECT_NEAR(corners[0].y, 860, 1e-3);
  EXPECT_NEAR(corners[2].x, 540, 1e-3);
  EXPECT_NEAR(corners[2].y, 960, 1e-3);
  // Both anchors lie on the top edge, so zero offsets leave the full width but no height.
  rt->SetOffsets({0, 0}, {0, 0});
  EXPECT_EQ(rt->size(), glm::vec2(1080, 0));
}

TEST_F(UiTest, AClickNeedsPressAndReleaseOnTheSameControlOnTop) {
  // Under reaches 100 pixels from the centre and Over 50, so a press 70 pixels to the right lands
  // on Under alone.
  AddButton("Under", {0, 0}, {400, 400});
  AddButton("Over", {0, 0}, {200, 200});
  auto& es = EventSystem::current();
  es.PointerDown(0, {270, 480});
  es.PointerUp(0, {270, 480});
  es.PointerDown(0, {270 + 70, 480});  // outside Over, inside Under
  es.PointerUp(0, {270, 480});         // released over Over: no click
  EXPECT_EQ(clicks, (std::vector<std::string>{"Over"}));
  EXPECT_TRUE(EventSystem::IsPointerOver({270, 480}));
  EXPECT_FALSE(EventSystem::IsPointerOver({10, 10}));
}

TEST_F(UiTest, GroupsThatDoNotBlockOrInteractLetPointersThrough) {
  Object* panel = Object::Create("Panel", canvasObj);
  panel->AddComponent<RectTransform>()->Stretch();
  auto* group = panel->AddComponent<CanvasGroup>();
  AddButton("Btn", {0, 0}, {200, 200}, panel);
  // The button stops clicking but still counts as being under the pointer.
  group->interactable = false;
  EventSystem::current().PointerDown(0, {270, 480});
  EventSystem::current().PointerUp(0, {270, 480});
  EXPECT_TRUE(clicks.empty());
  EXPECT_TRUE(EventSystem::IsPointerOver({270, 480}));
  group->blocksRaycasts = false;
  EXPECT_FALSE(EventSystem::IsPointerOver({270, 480}));
}

TEST_F(UiTest, FingersReachButtonsThroughTheFrameLoop) {
  AddButton("Btn", {0, 0}, {200, 200});
  // Both touches arrive before a frame runs; such a quick tap must still give exactly one click.
  Input::FeedPointer({0, TouchPhase::Began, {270, 480}});
  Input::FeedPointer({0, TouchPhase::Ended, {270, 480}});
  engine.Step(1.0f / 60);
  engine.Step(1.0f / 60);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Btn"}));
}

}  // namespace
}  // namespace hh
