/*
 * Watches an object's position, rotation, scale and rectangle size, and counts how often each
 * watcher raises onChange. The engine is stepped once before a change so the watcher has its
 * starting value, then again so it can compare. What counts is the difference between frames, not
 * how many setters were called.
 */
#include "game/toolkit/content_change_callbacks.h"

#include <functional>

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace hh::game {
namespace {

constexpr float kFrame = 1.0f / 60;

TEST(ContentChangeCallbacksTest, RaiseOncePerFrameThatEndsWithADifferentWorldValue) {
  struct Case {
    const char* name;
    std::function<void(Object*)> change;
    int expected;
  };
  const Case cases[] = {
      {"moved",
       [](Object* o) {
         o->SetPosition({1, 0, 0});
       },
       1},
      {"moved only in z",
       [](Object* o) {
         o->SetPosition({0, 0, 2});
       },
       1},
      {"moved and back within the frame",
       [](Object* o) {
         // Two moves that cancel out leave nothing to see when the values are compared.
         o->SetPosition({1, 0, 0}), o->SetPosition({0, 0, 0});
       },
       0},
      {"parent moved",
       [](Object* o) {
         // The child's local position stays the same, so this case fails if the watcher compares
         // local values.
         o->parent()->SetPosition({0, 3, 0});
       },
       1},
      {"untouched", [](Object*) {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    Object* parent = Object::Create("parent");
    Object* o = Object::Create("watched", parent);
    auto* watch = o->AddComponent<ContentPositionChangeCallBack>();
    int raised = 0;
    // No case produces this value, so it cannot be mistaken for a position the listener saw.
    glm::vec3 seenLast{-9};
    watch->onChange.AddListener([&](ContentPositionChangeCallBack* w) {
      ++raised;
      seenLast = w->lastPosition;  // still the old value while the listeners run
    });
    engine.Step(kFrame);
    c.change(o);
    engine.Step(kFrame);
    // A further frame with no change must not raise again.
    engine.Step(kFrame);
    EXPECT_EQ(raised, c.expected);
    if (c.expected) {
      EXPECT_EQ(seenLast, glm::vec3(0));
    }
    // The stored value catches up once the listeners have run, or the next frame would report the
    // same move again.
    EXPECT_EQ(watch->lastPosition, o->position());
  }
}

TEST(ContentChangeCallbacksTest, RotationScaleAndDimensionWatchersHearTheirOwnValueOnly) {
  Engine engine;
  Object* o = Object::Create("watched");
  o->AddComponent<RectTransform>()->SetSizeDelta({100, 50});
  int rotations = 0, scales = 0, sizes = 0;
  o->AddComponent<ContentRotationChangeCallBack>()->onChange.AddListener([&](auto*) { ++rotations; });
  o->AddComponent<ContentScaleChangeCallBack>()->onChange.AddListener([&](auto*) { ++scales; });
  o->AddComponent<ContentDimensionChangeCallBack>()->onChange.AddListener([&] { ++sizes; });
  engine.Step(kFrame);
  o->SetLocalEulerZ(30);
  engine.Step(kFrame);
  // Scaling leaves sizeDelta at 100 by 50, so the dimension watcher must stay quiet.
  o->SetLocalScale({2, 2, 1});
  engine.Step(kFrame);
  o->GetComponent<RectTransform>()->SetSizeDelta({120, 50});
  engine.Step(kFrame);
  // No watcher here follows position, so this move must leave all three counts at 1.
  o->SetPosition({4, 4, 0});
  engine.Step(kFrame);
  EXPECT_EQ(rotations, 1);
  EXPECT_EQ(scales, 1);
  EXPECT_EQ(sizes, 1);
}

}  // namespace
}  // namespace hh::game
