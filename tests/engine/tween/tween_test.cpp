#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

namespace hh {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class TweenTest : public ::testing::Test {
 protected:
  Engine engine;
  Object* obj = Object::Create("Target");
  int completions = 0;
};

TEST_F(TweenTest, FollowsItsEaseOverTime) {
  for (Ease ease : {Ease::Linear, Ease::OutBack, Ease::InBack}) {
    Engine fresh;
    float value = -1;
    Object* owner = Object::Create("Owner");
    Tween::Float(owner, 0, 10, 1, [&](float v) { value = v; }).SetEase(ease);
    float at = 0;
    for (float t : {0.25f, 0.5f, 0.75f, 1.0f}) {
      fresh.Run(t - at);
      at = t;
      EXPECT_NEAR(value, 10 * Evaluate(ease, t), 1e-3f) << "ease " << int(ease) << " at " << t;
    }
  }
}

TEST_F(TweenTest, TransformTweensReadTheirStartAfterTheDelay) {
  obj->SetPosition({0, 0, 0});
  obj->SetLocalScale(glm::vec3(0));
  Tween::Move(obj, {4, 0, 0}, 1).SetDelay(0.5f);
  Tween::Scale(obj, 2.0f, 1).SetDelay(0.5f);
  engine.Run(0.25f);
  obj->SetPosition({2, 0, 0});  // moved by someone else while the tween waits
  engine.Run(0.25f);
  EXPECT_NEAR(obj->position().x, 2, 1e-4f);
  engine.Run(0.5f);
  EXPECT_NEAR(obj->position().x, 3, 1e-3f);
  EXPECT_NEAR(obj->localScale().y, 1, 1e-3f);
  engine.Run(0.5f);
  EXPECT_NEAR(obj->position().x, 4, 1e-5f);
  EXPECT_FALSE(Tween::IsTweening(obj));
}

TEST_F(TweenTest, CompletesExactlyOnceWhicheverWayItEnds) {
  struct Case {
    const char* name;
    std::function<void(Tween&)> end;
  };
  const Case cases[] = {
      {"runs out", [](Tween&) {}},
      {"killed with completion halfway",
       [this](Tween&) {
         engine.Run(0.5f);
         Tween::Kill(obj, true);
       }},
      {"killed with completion in its delay",
       [](Tween& t) {
         t.SetDelay(2);
         t.Kill(true);
       }},
      {"killed with completion twice",
       [](Tween& t) {
         t.Kill(true);
         t.Kill(true);
       }},
      {"completion kills it again", [this](Tween& t) { t.OnComplete([&] { ++completions, Tween::Kill(obj, true); }); }},
  };
  for (const auto& c : cases) {
    completions = 0;
    obj->SetLocalPosition({0, 0, 0});
    Tween& t = Tween::LocalMove(obj, {1, 2, 3}, 1).OnComplete([this] { ++completions; });
    c.end(t);
    engine.Run(2);
    EXPECT_EQ(completions, 1) << c.name;
    EXPECT_EQ(obj->localPosition(), glm::vec3(1, 2, 3)) << c.name;
  }
}

TEST_F(TweenTest, KillWithoutCompletingLeavesTheValueWhereItWas) {
  int updates = 0;
  Object* other = Object::Create("Other");
  Tween::MoveX(obj, 10, 1).OnComplete([&] { ++completions; }).OnUpdate([&] { ++updates; });
  Tween::MoveX(other, 10, 1);
  engine.Run(0.5f);
  EXPECT_EQ(Tween::Kill(obj), 1);
  const int updatesAtKill = updates;
  engine.Run(1);
  EXPECT_NEAR(obj->position().x, 5, 1e-3f);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(updates, updatesAtKill);
  EXPECT_EQ(other->position().x, 10);  // another object's tween ran on
}

TEST_F(TweenTest, YoyoLoopsAlternateAndReportEveryRepetition) {
  std::vector<float> atSteps;
  float value = 0;
  Tween::Float(obj, 0, 1, 1, [&](float v) { value = v; })
      .SetLoops(3, LoopType::Yoyo)
      .OnStepComplete([&] { atSteps.push_back(value); })
      .OnComplete([&] { ++completions; });
  engine.Run(1.25f);
  EXPECT_NEAR(value, 0.75f, 1e-3f);  // on its way back
  engine.Run(1.5f);
  EXPECT_NEAR(value, 0.75f, 1e-3f);  // forward again
  engine.Run(1);
  EXPECT_EQ(atSteps, (std::vector<float>{1, 0, 1}));
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, EndlessLoopsKeepTheirRhythmWithUnevenFrames) {
  // The car of a level: back and forth forever, mirroring itself after every run.
  obj->SetPosition({0, 0, 0});
  int steps = 0;
  Tween::Move(obj, {2, 0, 0}, 2).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] {
    ++steps;
    glm::vec3 s = obj->localScale();
    obj->SetLocalScale({-s.x, 1, 1});
  });
  for (int i = 0; i < 300; ++i) engine.Step(0.07f);  // 21 s in frames that never meet a loop end
  EXPECT_EQ(steps, 10);
  EXPECT_NEAR(obj->position().x, 1, 1e-3f);  // 1 s into the 11th run, which goes forward
  EXPECT_EQ(obj->localScale().x, 1);
  Tween::Kill(obj, true);  // no end to jump to: it just stops
  EXPECT_FALSE(Tween::IsTweening(obj));
  EXPECT_NEAR(obj->position().x, 1, 1e-3f);
}

TEST_F(TweenTest, ATweenStartedByACompletionGetsTheTimeLeftOver) {
  float a = 0, b = 0;
  Tween::Float(obj, 0, 1, 1, [&](float v) { a = v; }).OnComplete([&] {
    Tween::Float(obj, 0, 1, 1, [&](float v) { b = v; });
  });
  for (int i = 0; i < 15; ++i) engine.Step(0.08f);  // 1.2 s: the first ended 0.2 s ago
  EXPECT_EQ(a, 1);
  EXPECT_NEAR(b, 0.2f, 1e-4f);
}

TEST_F(TweenTest, PathRunsAtConstantSpeedAndNamesEachWaypoint) {
  obj->SetPosition({0, 0, 0});
  // Lengths 1, 3 and 4: 8 units in 4 s, 2 units a second throughout.
  std::vector<std::pair<int, float>> reached;
  Tween::Path(obj, {{1, 0, 0}, {1, 3, 0}, {5, 3, 0}}, 4).OnWaypointChange([&](int i) {
    reached.emplace_back(i, Time::time());
  });
  const std::pair<float, glm::vec3> checkpoints[] = {
      {0.25f, {0.5f, 0, 0}}, {1.0f, {1, 1, 0}}, {2.0f, {1, 3, 0}}, {3.0f, {3, 3, 0}}, {4.0f, {5, 3, 0}}};
  float at = 0;
  for (auto [t, p] : checkpoints) {
    engine.Run(t - at);
    at = t;
    EXPECT_NEAR(glm::distance(obj->position(), p), 0, 1e-3f) << "at " << t;
  }
  ASSERT_EQ(reached.size(), 3u);
  const float when[] = {0.5f, 2.0f, 4.0f};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(reached[i].first, i);
    EXPECT_NEAR(reached[i].second, when[i], kFrame + 1e-4f);
  }
}

TEST_F(TweenTest, PathWaypointsOnTheWayBackAndOnTheStart) {
  obj->SetPosition({0, 0, 0});
  std::vector<int> reached;
  // The first point lies on the start: it is reached at once.
  Tween::Path(obj, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 1)
      .SetLoops(2, LoopType::Yoyo)
      .OnWaypointChange([&](int i) { reached.push_back(i); });
  engine.Step(0.07f);
  EXPECT_EQ(reached, std::vector<int>{0});
  for (int i = 0; i < 30; ++i) engine.Step(0.07f);  // the turn falls inside a frame
  EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 1, 0}));
  EXPECT_EQ(obj->position(), glm::vec3(0, 0, 0));
}

TEST_F(TweenTest, TweensOfADestroyedObjectStop) {
  int childUpdates = 0, updates = 0;
  Object* child = Object::Create("Child", obj);
  Tween::Scale(child, 3.0f, 1).OnUpdate([&] { ++childUpdates; }).OnComplete([&] { ++completions; });
  Tween::MoveX(obj, 1, 1).OnUpdate([&] {
    if (++updates == 10) Destroy(obj);  // the child goes with it
  });
  Handle<Object> watched = obj;
  engine.Run(2);
  EXPECT_FALSE(watched);
  EXPECT_EQ(updates, 10);
  EXPECT_EQ(childUpdates, 10);  // its tween came first in the frame of the destroy
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Tween::count(), 0u);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
  float scaled = 0, real = 0;
  Tween::Float(obj, 0, 1, 1, [&](float v) { scaled = v; });
  Tween::Float(obj, 0, 1, 1, [&](float v) { real = v; }).SetUpdate(true);
  Time::SetTimeScale(0);
  for (int i = 0; i < 30; ++i) engine.Step(kFrame);
  EXPECT_EQ(scaled, 0);
  EXPECT_NEAR(real, 0.5f, 1e-3f);
}

}  // namespace
}  // namespace hh
