#include "engine/events/event_bus.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/trace/trace.h"

namespace hh {
namespace {

struct Listener : Component {};

class EventBusTest : public ::testing::Test {
 protected:
  Engine engine;
  std::vector<std::string> heard;

  Listener* MakeListener(const std::string& name, Object* parent = nullptr) {
    return Object::Create(name, parent)->AddComponent<Listener>();
  }
  void Hear(Listener* l, const std::string& event) {
    const std::string who = l->name();
    EventBus::Listen(event, l, [this, who] { heard.push_back(who); });
  }
};

TEST_F(EventBusTest, CallsListenersAtOnceInRegistrationOrderWithTheStoredData) {
  std::vector<bool> seen;
  for (const char* name : {"B", "A", "C"}) {
    Listener* l = MakeListener(name);
    EventBus::Listen("EndGame", l, [this, &seen, name] {
      heard.push_back(name);
      seen.push_back(EventBus::GetBool("EndGame"));
    });
  }
  EventBus::Emit("EndGame", true);
  EXPECT_EQ(heard, (std::vector<std::string>{"B", "A", "C"}));
  EventBus::Emit("EndGame", false);
  EXPECT_EQ(seen, (std::vector<bool>{true, true, true, false, false, false}));
  EXPECT_FALSE(EventBus::GetBool("EndGame"));
}

TEST_F(EventBusTest, TypedGettersReadOnlyTheirOwnKind) {
  EventBus::SetData("ChangeSkin", std::vector<int>{1, 4});
  EventBus::Emit("ChangeSkin");
  EventBus::Emit("ChangeMusic", true);
  EventBus::Emit("StartDraw");
  EXPECT_EQ(EventBus::GetInts("ChangeSkin"), (std::vector<int>{1, 4}));
  EXPECT_FALSE(EventBus::GetBool("ChangeSkin"));
  EXPECT_TRUE(EventBus::GetBool("ChangeMusic"));
  EXPECT_TRUE(EventBus::GetInts("ChangeMusic").empty());
  EXPECT_FALSE(EventBus::HasData("StartDraw"));
  EXPECT_FALSE(EventBus::GetBool("NeverEmitted"));
  EXPECT_TRUE(EventBus::GetInts("NeverEmitted").empty());
}

TEST_F(EventBusTest, ListenersOfDestroyedObjectsAreNeverCalled) {
  Listener* level = MakeListener("Level");
  Listener* character = MakeListener("Character", level->gameObject());
  Listener* menu = MakeListener("Menu");
  Hear(level, "EndDraw");
  Hear(character, "EndDraw");
  Hear(menu, "EndDraw");
  Destroy(level->gameObject());
  EventBus::Emit("EndDraw");  // later in the same frame: the level is already on its way out
  engine.Step(1.0f / 60);
  EventBus::Emit("EndDraw");
  EXPECT_EQ(heard, (std::vector<std::string>{"Menu", "Menu"}));
  EXPECT_EQ(EventBus::listenerCount("EndDraw"), 1u);

  Listener* button = MakeListener("Button");
  Hear(button, "EndDraw");
  Destroy(button);  // the component alone
  engine.Step(1.0f / 60);
  heard.clear();
  EventBus::Emit("EndDraw");
  EXPECT_EQ(heard, (std::vector<std::string>{"Menu"}));
}

TEST_F(EventBusTest, ListenersMayChangeTheListWhileAnEventIsDelivered) {
  Listener* a = MakeListener("A");
  Listener* b = MakeListener("B");
  Listener* c = MakeListener("C");
  EventBus::ListenerId cId = 0;
  bool first = true;
  EventBus::Listen("SpendCoin", a, [&] {
    heard.push_back("A");
    if (!std::exchange(first, false)) return;
    EventBus::Listen("SpendCoin", a, [&] { heard.push_back("A2"); });  // hears the next emission
    EventBus::Remove(cId);     // not called any more, not even later in this one
    Destroy(b->gameObject());  // gone from this moment
  });
  Hear(b, "SpendCoin");
  cId = EventBus::Listen("SpendCoin", c, [&] { heard.push_back("C"); });
  EventBus::Emit("SpendCoin");
  EXPECT_EQ(heard, std::vector<std::string>{"A"});
  EventBus::Emit("SpendCoin");
  EXPECT_EQ(heard, (std::vector<std::string>{"A", "A", "A2"}));
}

class RecordingSink : public trace::Sink {
 public:
  std::vector<nlohmann::json> records;
  void Write(const nlohmann::json& r) override { records.push_back(r); }
};

TEST_F(EventBusTest, EveryEmissionIsTraced) {
  RecordingSink sink;
  trace::Install(&sink);
  EventBus::Emit("EndGame", true);
  EventBus::Emit("ChangeSkin", std::vector<int>{0, 3});
  EventBus::Emit("StartDraw");
  trace::Install(nullptr);
  ASSERT_EQ(sink.records.size(), 3u);
  EXPECT_EQ(sink.records[0]["data"], true);
  EXPECT_EQ(sink.records[1]["data"], nlohmann::json::array({0, 3}));
  EXPECT_EQ(sink.records[2]["name"], "StartDraw");
  EXPECT_FALSE(sink.records[2].contains("data"));
  for (auto& r : sink.records) EXPECT_EQ(r["type"], "bus");
}

}  // namespace
}  // namespace hh
