/*
 * Checks that actions added to one object for pointer events share a single trigger component, run
 * in the order they were added, and answer to their own kind of event.
 */
#include "game/core/func_go.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/engine.h"
#include "engine/scene/object.h"

namespace hh::game {
namespace {

TEST(FuncGOTest, EveryActionOfAKindRunsAndOtherKindsStayQuiet) {
  Engine engine;
  Object* button = Object::Create("Button");
  // Each action appends its own letter, so the string shows both which ones ran and in what order.
  std::string log;
  FuncGO::addEventTrigger(button, EventTrigger::Type::PointerDown, [&] { log += "a"; });
  FuncGO::addEventTrigger(button, EventTrigger::Type::PointerDown, [&] { log += "b"; });
  FuncGO::addEventTrigger(button, EventTrigger::Type::PointerUp, [&] { log += "u"; });
  EXPECT_EQ(button->GetComponents<EventTrigger>().size(), 1u);

  button->GetComponent<EventTrigger>()->OnPointerDown(PointerEventData{});
  EXPECT_EQ(log, "ab");
  button->GetComponent<EventTrigger>()->OnPointerUp(PointerEventData{});
  EXPECT_EQ(log, "abu");
}

}  // namespace
}  // namespace hh::game
