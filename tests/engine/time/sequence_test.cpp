#include "engine/time/sequence.h"

#include <gtest/gtest.h>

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
  b->SetActive(true);
  engine.Run(1);
  EXPECT_EQ(fired, 0);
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
  Sequences::InvokeRepeating(owner, "R", 0.1f, 0.2f, [&] { ++a; });
  engine.Run(0.55f);
  EXPECT_EQ(a, 1 + 3);
  Sequences::CancelInvoke(owner);
  engine.Run(1);
  EXPECT_EQ(a, 4);
}

}  // namespace
}  // namespace hh
