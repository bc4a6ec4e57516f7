#include "engine/scene/object.h"

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/scene/world.h"

namespace hh {
namespace {

class Shape : public Component {};
class Box : public Shape {};
class Circle : public Shape {};
class Mover : public Component {
 public:
  void OnTransformChanged() override { ++told; }
  int told = 0;
};

// GetComponent remembers its answers, "none" included: each must be forgotten the moment the
// components change, before the destroyed ones are freed at the end of the frame.
TEST(ObjectTest, RememberedLookupsFollowAddsAndDestroys) {
  Engine engine;
  Object* o = Object::Create("o");
  EXPECT_EQ(o->GetComponent<Shape>(), nullptr);
  Box* box = o->AddComponent<Box>();
  Circle* circle = o->AddComponent<Circle>();
  EXPECT_EQ(o->GetComponent<Shape>(), box);
  EXPECT_EQ(o->GetComponent<const Shape>(), box);
  EXPECT_EQ(o->GetComponent<Circle>(), circle);

  Destroy(box);
  EXPECT_EQ(o->GetComponent<Shape>(), circle) << "a destroyed one is gone at once";
  EXPECT_EQ(o->GetComponent<Box>(), nullptr);
  engine.Step(1.0f / 60);
  EXPECT_EQ(o->GetComponent<Shape>(), circle);
  Destroy(circle);
  engine.Step(1.0f / 60);
  EXPECT_EQ(o->GetComponent<Shape>(), nullptr);
  EXPECT_EQ(o->GetComponent<Circle>(), nullptr);
  Circle* again = o->AddComponent<Circle>();
  EXPECT_EQ(o->GetComponent<Shape>(), again);
}

// The watcher hears moves and new parents, and is never called once destroyed.
TEST(ObjectTest, TheTransformWatcherHearsMovesAndNewParentsUntilItIsDestroyed) {
  Engine engine;
  Object* parent = Object::Create("parent");
  Object* o = Object::Create("o");
  auto* watcher = o->AddComponent<Mover>();
  o->SetTransformWatcher(watcher);
  o->SetLocalPosition({1, 2, 3});
  o->SetPosition({4, 5, 6});
  o->SetLocalScale({2, 2, 2});  // a rectangle is placed by position only
  EXPECT_EQ(watcher->told, 2);
  o->SetParent(parent, false);
  EXPECT_EQ(watcher->told, 3);
  Destroy(watcher);
  engine.Step(1.0f / 60);
  EXPECT_EQ(o->transformWatcher(), nullptr);
  o->SetLocalPosition({0, 0, 0});
}

}  // namespace
}  // namespace hh
