/*
 * Adds collider fitters to objects with a rectangle and checks the collider each one sizes. The
 * box and circle fitters are read straight after creation and again after a resize and a step. The
 * capsule fitter is called by hand, and a last test leaves the rectangle out.
 */
#include "game/toolkit/collider_fitters.h"

#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"

namespace hh::game {
namespace {

// The rectangle has to be complete before a fitter is added, because the fit on creation reads it
// at once.
Object* Rect(glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f}) {
  Object* o = Object::Create("fitted");
  auto* r = o->AddComponent<RectTransform>();
  r->SetSizeDelta(size);
  r->SetPivot(pivot);
  return o;
}

TEST(ColliderFittersTest, FitTheRectangleOnCreationAndAfterEverySizeChange) {
  Engine engine;
  Object* box = Rect({4, 2}, {0, 0});
  auto* boxFit = box->AddComponent<BoxColliderFitter>();
  EXPECT_EQ(boxFit->boxCollider->size(), glm::vec2(4, 2));
  // The offset is (0.5 - pivot) * size, here 0.5 * 4 and 0.5 * 2.
  EXPECT_EQ(boxFit->boxCollider->offset(), glm::vec2(2, 1));  // the centre, away from a corner pivot

  Object* circle = Rect({4, 2});
  auto* circleFit = circle->AddComponent<CircleColliderFitter>();
  EXPECT_FLOAT_EQ(circleFit->boxCollider->radius(), 1);

  engine.Step(1.0f / 60);
  box->GetComponent<RectTransform>()->SetSizeDelta({6, 6});
  // The radius is half the shorter side. That was the height at first (2 / 2 = 1) and is the width
  // now (8 / 2 = 4), so a fitter tied to one axis would fail.
  circle->GetComponent<RectTransform>()->SetSizeDelta({8, 10});
  engine.Step(1.0f / 60);
  EXPECT_EQ(boxFit->boxCollider->size(), glm::vec2(6, 6));
  EXPECT_FLOAT_EQ(circleFit->boxCollider->radius(), 4);
}

TEST(ColliderFittersTest, CapsuleOverflowsAlongItsDirection) {
  const struct {
    const char* name;
    CapsuleDirection2D direction;
    bool overflow;
    // Overflow adds the cross side to the length, 4 + 2 along x or 2 + 4 along y.
    glm::vec2 expected;
  } cases[] = {
      {"horizontal, overflowing", CapsuleDirection2D::Horizontal, true, {6, 2}},
      {"vertical, overflowing", CapsuleDirection2D::Vertical, true, {4, 6}},
      {"without overflow", CapsuleDirection2D::Horizontal, false, {4, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    Object* o = Rect({4, 2});
    o->AddComponent<CapsuleCollider2D>()->SetDirection(c.direction);
    auto* fit = o->AddComponent<CapsuleColliderFitter>();
    fit->overflow = c.overflow;
    // The overflow flag is set after the component was added, so the fit is run again to apply it.
    fit->Fit();
    EXPECT_EQ(o->GetComponents<CapsuleCollider2D>().size(), 1u);  // took the one there
    EXPECT_EQ(fit->capsuleCollider->size(), c.expected);
  }
}

TEST(ColliderFittersTest, WithoutARectangleNothingIsFitted) {
  Engine engine;
  Object* o = Object::Create("bare");
  auto* fit = o->AddComponent<BoxColliderFitter>();
  ASSERT_TRUE(fit->boxCollider);
  EXPECT_EQ(fit->boxCollider->size(), glm::vec2(1, 1));
  engine.Step(1.0f / 60);
}

}  // namespace
}  // namespace hh::game
