/*
 * Emits named events on the static EventBus and checks who is called, in what order, and what is
 * stored and traced. Emit stores the data under the event's name before it calls the listeners,
 * which take no arguments and read it back with GetBool or GetData. Each registration belongs to a
 * component, and it ends when that component or its object is destroyed.
 */
#include "engine/events/event_bus.h"

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/trace/trace.h"

namespace hh {
namespace {

// Has no behaviour of its own; it serves as the owner that registrations are tied to.
struct Listener : Component {};

TEST(EventBusTest, CallsListenersInOrderWithTheStoredData) {
  Engine engine;
  auto* a = Object::Create("a")->AddComponent<Listener>();
  auto* b = Object::Create("b")->AddComponent<Listener>();
  std::vector<std::string> calls;
  // b registers first although a was created first, so the expected b, a order shows that
  // registration decides.
  EventBus::AddListener(
      b, "EndGame", [&] { calls.push_back(std::string("b") + (EventBus::GetBool("EndGame") ? "1" : "0")); });
  EventBus::AddListener(
      a, "EndGame", [&] { calls.push_back(std::string("a") + (EventBus::GetBool("EndGame") ? "1" : "0")); });
  EventBus::Emit("EndGame", true);
  EventBus::Emit("EndGame", false);
  EXPECT_EQ(calls, (std::vector<std::string>{"b1", "a1", "b0", "a0"}));
  EventBus::Emit("ChangeSkin", std::vector<int>{0, 3});
  EXPECT_EQ(EventBus::GetData("ChangeSkin"), (std::vector<int>{0, 3}));
  // An integer list does not read as a bool, and a name that was never emitted gives an empty
  // list.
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
  // The registration itself is gone after the step, not merely skipped.
  EXPECT_EQ(EventBus::ListenerCount("StartDraw"), 0u);
}

TEST(EventBusTest, ChangingListenersDuringDeliveryIsSafe) {
  Engine engine;
  auto* a = Object::Create("a")->AddComponent<Listener>();
  auto* b = Object::Create("b")->AddComponent<Listener>();
  std::vector<std::string> calls;
  // The running listener removes b before its turn and adds another for a. The same emission must
  // skip b and must not reach the new one, so only "a" is recorded.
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

TEST(EventBusTest, ObjectsDestroyedThisFrameStopListeningAtOnce) {
  Engine engine;
  Object* level = Object::Create("Level");
  Object* character = Object::Create("Character", level);
  Object* menu = Object::Create("Menu");
  Object* button = Object::Create("Button");
  std::vector<std::string> heard;
  for (Object* o : {level, character, menu, button}) {
    auto* l = o->AddComponent<Listener>();
    // The name is copied into the lambda because o is gone by the time the event is emitted.
    EventBus::AddListener(l, "EndGame", [&heard, name = o->name()] { heard.push_back(name); });
  }
  Destroy(level);  // and the character with it
  Destroy(button->GetComponent<Listener>());
  // No engine step runs between Destroy and this call, so the listeners must already be silent.
  // The button's object is still there; losing its component is enough.
  EventBus::Emit("EndGame", false);
  EXPECT_EQ(heard, std::vector<std::string>{"Menu"});
}

class RecordingSink : public trace::Sink {
 public:
  std::vector<nlohmann::json> records;
  void Write(const nlohmann::json& r) override { records.push_back(r); }
};

TEST(EventBusTest, EveryEmissionIsTracedWithItsData) {
  Engine engine;
  RecordingSink sink;
  trace::Install(&sink);
  EventBus::Emit("EndGame", true);
  // SetData writes no record of its own; the next Emit without data delivers and traces what it
  // stored.
  EventBus::SetData("ChangeSkin", {1, 4});
  EventBus::Emit("ChangeSkin");
  EventBus::Emit("StartDraw");
  EventBus::Emit("EndGame");  // no data this time: the old bool is not carried over
  trace::Install(nullptr);
  const std::vector<nlohmann::json> expected = {
      {{"type", "bus"}, {"name", "EndGame"}, {"data", true}},
      {{"type", "bus"}, {"name", "ChangeSkin"}, {"data", {1, 4}}},
      {{"type", "bus"}, {"name", "StartDraw"}},
      {{"type", "bus"}, {"name", "EndGame"}},
  };
  ASSERT_EQ(sink.records.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    nlohmann::json r = sink.records[i];
    // The time and frame fields are dropped; everything else must match exactly, so a stray data
    // field on StartDraw would fail.
    r.erase("t");
    r.erase("frame");
    EXPECT_EQ(r, expected[i]) << i;
  }
  EXPECT_FALSE(EventBus::GetBool("EndGame"));
}

}  // namespace
}  // namespace hh
