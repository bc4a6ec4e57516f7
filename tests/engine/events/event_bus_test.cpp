#include "engine/events/event_bus.h"

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace hh {
namespace {

struct Listener : Component {};

TEST(EventBusTest, CallsListenersInOrderWithTheStoredData) {
  Engine engine;
  auto* a = Object::Create("a")->AddComponent<Listener>();
  auto* b = Object::Create("b")->AddComponent<Listener>();
  std::vector<std::string> calls;
  EventBus::AddListener(b, "EndGame", [&] { calls.push_back(std::string("b") + (EventBus::GetBool("EndGame") ? "1" : "0")); });
  EventBus::AddListener(a, "EndGame", [&] { calls.push_back(std::string("a") + (EventBus::GetBool("EndGame") ? "1" : "0")); });
  EventBus::Emit("EndGame", true);
  EventBus::Emit("EndGame", false);
  EXPECT_EQ(calls, (std::vector<std::string>{"b1", "a1", "b0", "a0"}));
  EventBus::Emit("ChangeSkin", std::vector<int>{0, 3});
  EXPECT_EQ(EventBus::GetData("ChangeSkin"), (std::vector<int>{0, 3}));
  EXPECT_FALSE(EventBus::GetBool("ChangeSkin"));
  EXPECT_TRUE(EventBus::GetData("Nothing").empty());
}

TEST(EventBusTest, ListenersOfDestroyedObjectsAreNeverCalled) {
  Engine engine;
  Object* o = Object::Create("o");
  auto* l = o->AddComponent<Listener>();
  int calls = 0;
  EventBus::AddListener(l, "StartDraw", [&] { ++calls; });
  Destroy(o);
  engine.Step(1.0f / 60);
  EventBus::Emit("StartDraw");
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(EventBus::ListenerCount("StartDraw"), 0u);
}

TEST(EventBusTest, ChangingListenersDuringDeliveryIsSafe) {
  Engine engine;
  auto* a = Object::Create("a")->AddComponent<Listener>();
  auto* b = Object::Create("b")->AddComponent<Listener>();
  std::vector<std::string> calls;
  EventBus::AddListener(a, "E", [&] {
    calls.push_back("a");
    EventBus::RemoveListener(b, "E");
    EventBus::AddListener(a, "E", [&] { calls.push_back("late"); });
  });
  EventBus::AddListener(b, "E", [&] { calls.push_back("b"); });
  EventBus::Emit("E");
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
  calls.clear();
  EventBus::RemoveAllListeners(a);
  EventBus::Emit("E");
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace hh
