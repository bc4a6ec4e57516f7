/*
 * Steps an Engine through simulated time and checks when the actions of a sequence run and what
 * ends it early. StartSequence ties a chain of waits and actions to an owner component, while
 * Sequences::Invoke and InvokeRepeating tie a named, delayed call to one. They differ on
 * deactivation: it ends a chain for good, but an invoke keeps counting. Destroying the owner's
 * object ends both. Each test makes its Engine before the objects that live in it.
 */
#include "engine/time/sequence.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

namespace hh {
namespace {

struct Owner : Component {};

TEST(SequenceTest, WaitsThenActsWithoutDrift) {
  Engine engine;
  Owner* owner = Object::Create("o")->AddComponent<Owner>();
  std::vector<float> at;
  StartSequence(owner).Wait(0.5f).Then([&] { at.push_back(Time::time()); }).Wait(0.5f).Then([&] {
    at.push_back(Time::time());
  });
  engine.Run(2);
  ASSERT_EQ(at.size(), 2u);
  EXPECT_NEAR(at[0], 0.5f, 1.0f / 60 + 1e-4);
  // The tolerance is still one frame after two waits, so lateness in the first wait must not add
  // to the second.
  EXPECT_NEAR(at[1], 1.0f, 1.0f / 60 + 1e-4);
}

TEST(SequenceTest, EndsWithItsOwnerDestroyedOrDeactivated) {
  Engine engine;
  int fired = 0;
  Object* a = Object::Create("a");
  Object* b = Object::Create("b");
  StartSequence(a->AddComponent<Owner>()).Wait(0.5f).Then([&] { ++fired; });
  StartSequence(b->AddComponent<Owner>()).Wait(0.5f).Then([&] { ++fired; });
  engine.Run(0.2f);
  Destroy(a);
  b->SetActive(false);
  engine.Run(0.2f);
  // Coming back at 0.4 s must not revive the chain: the run goes on to 1.4 s, far past the 0.5 s
  // wait.
  b->SetActive(true);
  engine.Run(1);
  EXPECT_EQ(fired, 0);
  // Ended sequences must also be removed, not just stay silent.
  EXPECT_EQ(Sequences::count(), 0u);
}

TEST(SequenceTest, RealtimeWaitsIgnoreTheTimeScale) {
  Engine engine;
  Owner* owner = Object::Create("o")->AddComponent<Owner>();
  bool game = false, real = false;
  StartSequence(owner).Wait(0.5f).Then([&] { game = true; });
  StartSequence(owner).WaitRealtime(0.5f).Then([&] { real = true; });
  Time::SetTimeScale(0);
  engine.Run(0, 1.0f / 60);
  // Forty steps are about 0.67 s of real time, past the 0.5 s wait, while a time scale of 0 adds
  // nothing to game time.
  for (int i = 0; i < 40; ++i) engine.Step(1.0f / 60);
  EXPECT_TRUE(real);
  EXPECT_FALSE(game);
}

TEST(SequenceTest, InvokeSurvivesDeactivationAndCancelsByName) {
  Engine engine;
  Object* o = Object::Create("o");
  Owner* owner = o->AddComponent<Owner>();
  int a = 0, b = 0;
  Sequences::Invoke(owner, "A", 0.3f, [&] { ++a; });
  Sequences::Invoke(owner, "B", 0.3f, [&] { ++b; });
  EXPECT_TRUE(Sequences::IsInvoking(owner, "A"));
  o->SetActive(false);
  Sequences::CancelInvoke(owner, "B");
  engine.Run(0.5f);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  // Starts while the object is still inactive. Calls fall at 0.1, 0.3 and 0.5 s, so a run of 0.55
  // s sees three, and the next would come at 0.7 s.
  Sequences::InvokeRepeating(owner, "R", 0.1f, 0.2f, [&] { ++a; });
  engine.Run(0.55f);
  EXPECT_EQ(a, 1 + 3);
  // Without a name, the call reaches the repeating "R" as well.
  Sequences::CancelInvoke(owner);
  engine.Run(1);
  EXPECT_EQ(a, 4);
}

TEST(SequenceTest, ChainedWaitsLandOnTheirFrames) {
  Engine engine;
  Owner* owner = Object::Create("o")->AddComponent<Owner>();
  std::vector<long> frames;
  auto note = [&] { frames.push_back(Time::frameCount()); };
  StartSequence(owner).Wait(0.5f).Then(note).Wait(0.5f).Then(note).WaitRealtime(1).Then(note);
  engine.Run(3);
  // At 60 frames a second the waits end at 0.5, 1 and 2 s, which are frames 30, 60 and 120
  // exactly; one frame of drift fails the test.
  EXPECT_EQ(frames, (std::vector<long>{30, 60, 120}));
  // Frames that straddle the waits: each wait counts from when the last one ran out.
  Engine uneven;
  // The first engine still exists, but objects and Time now belong to the newer one, so the times
  // below count from its own start.
  Owner* other = Object::Create("o")->AddComponent<Owner>();
  std::vector<float> at;
  StartSequence(other).Wait(0.25f).Then([&] { at.push_back(Time::time()); }).Wait(0.25f).Then([&] {
    at.push_back(Time::time());
  });
  // The first wait runs out at 0.25 s and is seen on the frame at 0.3 s. The second counts from
  // 0.25, not 0.3, so it ends at 0.5 s; counted from 0.3 it would end at 0.55 and run at 0.6 s.
  for (int i = 0; i < 8; ++i) uneven.Step(0.1f);
  ASSERT_EQ(at.size(), 2u);
  EXPECT_NEAR(at[0], 0.3f, 1e-5f);
  EXPECT_NEAR(at[1], 0.5f, 1e-5f);
}

TEST(SequenceTest, EveryWayOfLosingTheOwnerEndsIt) {
  struct Case {
    const char* name;
    std::function<void(Owner*)> end;
    // Whether the action is still expected to run after end has been applied to the owner.
    bool runs;
  };
  const Case cases[] = {
      {"left alone", [](Owner*) {}, true},
      {"owner disabled (the object stays active)", [](Owner* o) { o->SetEnabled(false); }, true},
      {"owner destroyed", [](Owner* o) { Destroy(o); }, false},
      {"owner's parent destroyed", [](Owner* o) { Destroy(o->gameObject()->parent()); }, false},
      {"owner's parent deactivated", [](Owner* o) { o->gameObject()->parent()->SetActive(false); }, false},
      {"deactivated and reactivated in one frame",
       [](Owner* o) {
         // The object is active again before the next frame, so checking its state once a frame
         // would miss this; the deactivation itself has to end the sequence.
         o->gameObject()->SetActive(false);
         o->gameObject()->SetActive(true);
       },
       false},
  };
  for (const auto& c : cases) {
    Engine engine;
    Object* parent = Object::Create("parent");
    Owner* owner = Object::Create("owner", parent)->AddComponent<Owner>();
    bool ran = false;
    StartSequence(owner).Wait(0.5f).Then([&] { ran = true; });
    engine.Run(0.25f);
    // Strikes at 0.25 s, halfway through the wait; the run then goes on to 0.75 s, so a surviving
    // sequence has time to act.
    c.end(owner);
    engine.Run(0.5f);
    EXPECT_EQ(ran, c.runs) << c.name;
  }
}

TEST(SequenceTest, InvokeEndsWithItsOwner) {
  Engine engine;
  Object* o = Object::Create("o");
  Owner* owner = o->AddComponent<Owner>();
  int calls = 0;
  // With a delay of 0 the first call does not wait for an interval.
  Sequences::InvokeRepeating(owner, "Tick", 0, 0.1f, [&] { ++calls; });
  engine.Run(0.25f);
  EXPECT_EQ(calls, 3);  // at 0, 0.1 and 0.2 s
  Destroy(o);
  engine.Run(1);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(Sequences::count(), 0u);
}

}  // namespace
}  // namespace hh
