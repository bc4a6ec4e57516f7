#include "engine/time/sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

namespace hh {
namespace {

struct Owner : Component {};

class SequenceTest : public ::testing::Test {
 protected:
  Engine engine;
  Owner* owner = Object::Create("Owner")->AddComponent<Owner>();
  std::vector<std::string> log;
  auto Note(std::string what) {
    return [this, what] { log.push_back(what + "@" + std::to_string(int(Time::time() * 100 + 0.5))); };
  }
};

TEST_F(SequenceTest, ChainedWaitsHandOnTheTimeTheyDidNotUse) {
  StartSequence(owner).Wait(0.25f).Then(Note("a")).Wait(0.25f).Then(Note("b")).WaitRealtime(0.3f).Then(Note("c"));
  for (int i = 0; i < 12; ++i) engine.Step(0.1f);
  // Each wait counts from the moment the previous one ran out, not from the frame it was seen.
  EXPECT_EQ(log, (std::vector<std::string>{"a@30", "b@50", "c@80"}));
}

TEST_F(SequenceTest, EndsWithItsOwner) {
  struct Case {
    const char* name;
    std::function<void(Owner*)> end;
    bool runs;
  };
  const Case cases[] = {
      {"left alone", [](Owner*) {}, true},
      {"owner destroyed", [](Owner* o) { Destroy(o); }, false},
      {"owner's object destroyed", [](Owner* o) { Destroy(o->gameObject()); }, false},
      {"owner's parent destroyed", [](Owner* o) { Destroy(o->gameObject()->parent()); }, false},
      {"owner's object deactivated", [](Owner* o) { o->gameObject()->SetActive(false); }, false},
      {"deactivated and back at once",
       [](Owner* o) {
         o->gameObject()->SetActive(false);
         o->gameObject()->SetActive(true);
       },
       false},
      {"owner disabled", [](Owner* o) { o->SetEnabled(false); }, true},
  };
  for (const auto& c : cases) {
    Engine fresh;
    Object* parent = Object::Create("Parent");
    Owner* o = Object::Create("Owner", parent)->AddComponent<Owner>();
    bool ran = false;
    StartSequence(o).Wait(0.5f).Then([&] { ran = true; });
    fresh.Run(0.25f);
    c.end(o);
    fresh.Run(0.5f);
    EXPECT_EQ(ran, c.runs) << c.name;
  }
}

TEST_F(SequenceTest, InvokeSurvivesDeactivationAndCancelsByName) {
  Sequences::Invoke(owner, "Spawn", 0.5f, Note("spawn"));
  Sequences::Invoke(owner, "Hide", 0.5f, Note("hide"));
  Sequences::InvokeRepeating(owner, "Tick", 0.1f, 0.2f, Note("tick"));
  owner->gameObject()->SetActive(false);
  engine.Run(0.2f);
  EXPECT_TRUE(Sequences::IsInvoking(owner, "Hide"));
  Sequences::CancelInvoke(owner, "Hide");
  EXPECT_FALSE(Sequences::IsInvoking(owner, "Hide"));
  engine.Run(0.4f);
  EXPECT_EQ(log, (std::vector<std::string>{"tick@10", "tick@30", "spawn@50", "tick@50"}));
  Sequences::CancelInvoke(owner);
  engine.Run(1);
  EXPECT_EQ(log.size(), 4u);
  EXPECT_FALSE(Sequences::IsInvoking(owner, "Tick"));
}

TEST_F(SequenceTest, InvokeEndsWhenItsOwnerIsDestroyed) {
  int calls = 0;
  Sequences::InvokeRepeating(owner, "Tick", 0, 0.1f, [&] { ++calls; });
  engine.Run(0.25f);
  const int before = calls;
  Destroy(owner->gameObject());
  engine.Run(1);
  EXPECT_EQ(calls, before + 0);
  EXPECT_EQ(Sequences::count(), 0u);
}

}  // namespace
}  // namespace hh
