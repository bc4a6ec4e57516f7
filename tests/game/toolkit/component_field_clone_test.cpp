/*
 * Checks the component that copies named fields from one component to another, and the field table
 * behind it. The first test gives a host a list of source, target and path pairs, wakes it and
 * looks at what arrived, including pairs that must be passed over. The second registers a field
 * for a new component type and moves a value through the table by hand.
 */
#include "game/toolkit/component_field_clone.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "game/toolkit/auto_disable.h"

namespace hh::game {
namespace {

TEST(ComponentFieldCloneTest, CopiesNamedFieldsOnceThenGoesAndSkipsWhatCannotBeCopied) {
  Debug::SetStderrEcho(false);
  Engine engine;
  Object* source = Object::Create("source");
  auto* rect = source->AddComponent<RectTransform>();
  rect->SetSizeDelta({30, 40});
  auto* paint = source->AddComponent<MeshRenderer>();
  paint->material.color = Color(1, 0, 0);
  paint->sortingOrder = 7;
  Object* target = Object::Create("target");
  auto* targetRect = target->AddComponent<RectTransform>();
  auto* targetPaint = target->AddComponent<MeshRenderer>();
  auto* timer = target->AddComponent<AutoDisable>();

  Object* host = Object::Create("host");
  // Keeps the host asleep until clonesInfo is filled, since the copy happens once and the
  // component then removes itself.
  host->SetActive(false);
  auto* clone = host->AddComponent<ComponentFieldClone>();
  // An empty second path means the same path on the target, so {"sizeDelta", ""} writes sizeDelta,
  // while the next pair writes the same (30, 40) to anchorMin.
  clone->clonesInfo = {
      {rect, targetRect, {{"sizeDelta", ""}, {"sizeDelta", "anchorMin"}}},
      {paint, targetPaint, {{"material.color", ""}, {"sortingOrder", ""}}},
      {paint, timer, {{"sortingOrder", "delay"}, {"nothing", ""}}},  // an int is no float; no such field
      {paint, nullptr, {{"sortingOrder", ""}}},                      // nothing to write to
  };
  host->SetActive(true);
  engine.Step(1.0f / 60);

  EXPECT_EQ(targetRect->sizeDelta(), glm::vec2(30, 40));
  EXPECT_EQ(targetRect->anchorMin(), glm::vec2(30, 40));  // a different path, same kind of value
  EXPECT_EQ(targetPaint->material.color.r, 1);
  EXPECT_EQ(targetPaint->material.color.g, 0);
  EXPECT_EQ(targetPaint->sortingOrder, 7);
  // The int 7 was refused by the float field, so the delay keeps its own value.
  EXPECT_EQ(timer->delay, 1);
  EXPECT_FALSE(host->GetComponent<ComponentFieldClone>());
}

TEST(ComponentFieldCloneTest, AKindCanOfferFieldsOfItsOwn) {
  struct Dial : Component {
    int value = 0;
  };
  ComponentFields::Register("value", &Dial::value);
  Engine engine;
  auto* a = Object::Create("a")->AddComponent<Dial>();
  auto* b = Object::Create("b")->AddComponent<Dial>();
  a->value = 9;
  const ComponentFields::Field* f = ComponentFields::Find(b, "value");
  ASSERT_TRUE(f);
  // The getter's result goes straight to the setter, so the caller never needs to know the field's
  // type.
  f->set(b, f->get(a));
  EXPECT_EQ(b->value, 9);
  EXPECT_FALSE(ComponentFields::Find(b, "sizeDelta"));
}

}  // namespace
}  // namespace hh::game
