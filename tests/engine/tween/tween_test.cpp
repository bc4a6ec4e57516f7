/*
 * Starts tweens on objects, steps an Engine, and checks the values reached and the callbacks made.
 * The DO functions return a handle whose setters chain, and the engine's steps then advance the
 * tween. The object passed in is also the key by which DOTween::Kill finds its tweens, and
 * destroying it ends them. Completion callbacks can fire from a step or from inside Kill, and may
 * start new tweens there.
 */
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

namespace hh {
namespace {

constexpr float kFrame = 1.0f / 60;

TEST(EaseTest, PinnedAtTheEndsWithTheBackEasesOvershooting) {
  for (Ease e :
       {Ease::Linear, Ease::OutQuad, Ease::InBack, Ease::OutBack, Ease::InOutSine, Ease::OutBounce}) {
    EXPECT_FLOAT_EQ(Evaluate(e, 0), 0);
    EXPECT_FLOAT_EQ(Evaluate(e, 1), 1);
  }
  EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.25f), 0.25f);
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
  EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0.0f);
}

TEST(TweenTest, MovesOverItsDurationAfterItsDelayAndCompletesOnce) {
  Engine engine;
  Object* o = Object::Create("o");
  int completed = 0;
  // After 0.5 s only the delay has passed, so x is 0; after 1 s half the move is done, so x is 3.
  // One frame moves x by 6 / 60 = 0.1, hence the 0.11 tolerance.
  DOMove(o, {6, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] { ++completed; });
  engine.Run(0.5f);
  EXPECT_NEAR(o->position().x, 0, 1e-4);
  engine.Run(0.5f);
  EXPECT_NEAR(o->position().x, 3, 0.11);
  engine.Run(0.6f);
  EXPECT_FLOAT_EQ(o->position().x, 6);
  EXPECT_EQ(completed, 1);
  // The tween has finished and is no longer there to kill, so asking for completion must not call
  // OnComplete a second time.
  DOTween::Kill(o, true);
  EXPECT_EQ(completed, 1);
}

TEST(TweenTest, KillWithAndWithoutCompletion) {
  Engine engine;
  Object* a = Object::Create("a");
  Object* b = Object::Create("b");
  int doneA = 0, doneB = 0;
  DOScale(a, 2.0f, 1).OnComplete([&] { ++doneA; });
  DOScale(b, 2.0f, 1).OnComplete([&] { ++doneB; });
  engine.Run(0.25f);
  // Kill returns how many tweens it ended. Without completion the scale stays where it was; with
  // it, the scale jumps to its end value and OnComplete runs before Kill returns.
  EXPECT_EQ(DOTween::Kill(a, false), 1);
  EXPECT_EQ(DOTween::Kill(b, true), 1);
  EXPECT_LT(a->localScale().x, 2);
  EXPECT_FLOAT_EQ(b->localScale().x, 2);
  // Runs past the original duration to show that neither killed tween moves on or completes later.
  engine.Run(1);
  EXPECT_EQ(doneA, 0);
  EXPECT_EQ(doneB, 1);
}

TEST(TweenTest, PathRunsAtConstantSpeedAndReportsEachWaypointOnce) {
  Engine engine;
  Object* o = Object::Create("o");
  std::vector<int> reached;
  // From the origin: 1 unit right, then 3 up: a quarter of the time on the first leg.
  DOPath(o, {{1, 0, 0}, {1, 3, 0}}, 2.0f).SetEase(Ease::Linear).OnWaypointChange([&](int i) {
    reached.push_back(i);
  });
  // The path is 4 units long and takes 2 s, so 0.5 s covers 1 unit, the whole first leg. After 1 s
  // it has covered 2 units, which puts y at 1.
  engine.Run(0.5f);
  EXPECT_NEAR(o->position().x, 1, 0.05);
  EXPECT_NEAR(o->position().y, 0, 0.05);
  engine.Run(0.5f);
  EXPECT_NEAR(o->position().y, 1, 0.05);
  engine.Run(1.1f);
  EXPECT_EQ(o->position(), glm::vec3(1, 3, 0));
  // Index 0 is the starting position, so two given points make three reports.
  EXPECT_EQ(reached, (std::vector<int>{0, 1, 2}));
}

TEST(TweenTest, YoyoLoopsComeBackAndCountRepetitions) {
  Engine engine;
  Object* o = Object::Create("o");
  int steps = 0, completed = 0;
  // Three legs go 0 to 2, back to 0 and to 2 again, so an odd count ends at the target.
  // OnStepComplete runs for each leg, the last included, and OnComplete once at the end.
  DOMove(o, {2, 0, 0}, 0.5f)
      .SetEase(Ease::Linear)
      .SetLoops(3, LoopType::Yoyo)
      .OnStepComplete([&] { ++steps; })
      .OnComplete([&] { ++completed; });
  engine.Run(1.0f);
  EXPECT_NEAR(o->position().x, 0, 0.05) << "back after two legs";
  EXPECT_EQ(steps, 2);
  engine.Run(1.0f);
  EXPECT_FLOAT_EQ(o->position().x, 2);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(completed, 1);
}

TEST(TweenTest, EndlessLoopsStopWithTheirObject) {
  Engine engine;
  Object* o = Object::Create("o");
  int steps = 0;
  DOMove(o, {1, 0, 0}, 0.1f).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
  engine.Run(0.5f);
  // Five legs of 0.1 s fit into 0.5 s; asking for four leaves room for frame rounding.
  EXPECT_GE(steps, 4);
  Destroy(o);
  engine.Run(0.5f);
  // An endless tween has no end of its own, so it would stay in the system if destroying the
  // object did not remove it.
  EXPECT_EQ(engine.system<TweenSystem>()->count(), 0u);
}

TEST(TweenTest, UnscaledTweensRunWhileTheGameIsPaused) {
  Engine engine;
  Object* o = Object::Create("o");
  float value = 0;
  DOFloat(
      o, [&] { return value; }, [&](float v) { value = v; }, 1, 0.5f)
      .SetEase(Ease::Linear)
      .SetUpdate(true);
  Time::SetTimeScale(0);
  // SetUpdate(true) puts the tween on unscaled time. Half a second is 30 frames, and the 31st
  // leaves a frame to spare.
  for (int i = 0; i < 31; ++i) engine.Step(kFrame);
  EXPECT_FLOAT_EQ(value, 1);
}

TEST(TweenTest, ARoundDurationEndsOnItsOwnFrame) {
  // Sixty frames of 1/60 s add up to a hair under 1 s in floats; the tween must not wait a 61st.
  for (float duration : {0.25f, 0.5f, 1.0f, 2.0f, 3.0f}) {
    Engine engine;
    Object* o = Object::Create("o");
    long endedOn = 0;
    DOScale(o, 2.0f, duration).OnComplete([&] { endedOn = Time::frameCount(); });
    // Stops at completion; the cap of 400 lies well above the longest case, 3 s or 180 frames, and
    // only keeps a tween that never ends from hanging the test.
    for (int i = 0; i < 400 && !endedOn; ++i) engine.Step(kFrame);
    EXPECT_EQ(endedOn, std::lround(duration * 60)) << duration << " s";
  }
}

TEST(TweenTest, KillingWithCompletionSparesTweensTheCompletionStarts) {
  Engine engine;
  Object* o = Object::Create("o");
  int pulses = 0, grown = 0;
  // A pulse that restarts itself from its completion, and a pop-in chained to a shrink.
  std::function<void()> pulse = [&] { DOScale(o, 1.0f, 0.2f).OnComplete([&] { ++pulses, pulse(); }); };
  pulse();
  DOMove(o, {1, 0, 0}, 0.2f).OnComplete([&] { DOMove(o, {2, 0, 0}, 0.2f).OnComplete([&] { ++grown; }); });
  // Two tweens are alive here, the pulse and the first move, and each completion starts another
  // during the call. Kill must end just those two: if it took the new ones as well, every finished
  // pulse would start the next and the call would never return.
  EXPECT_EQ(DOTween::Kill(o, true), 2);
  EXPECT_EQ(pulses, 1);
  EXPECT_EQ(o->position().x, 1);
  // Long enough for the second 0.2 s move to end. The restarted pulse ends in this time too, so
  // pulses is not checked again.
  engine.Run(0.25f);
  EXPECT_EQ(grown, 1);
  EXPECT_EQ(o->position().x, 2);
}

TEST(TweenTest, ATweenStartedByACompletionGetsTheTimeLeftOver) {
  Engine engine;
  Object* o = Object::Create("o");
  float a = 0, b = 0;
  DOFloat(
      o, [&] { return a; }, [&](float v) { a = v; }, 1, 1)
      .SetEase(Ease::Linear)
      .OnComplete([&] {
        DOFloat(
            o, [&] { return b; }, [&](float v) { b = v; }, 1, 1)
            .SetEase(Ease::Linear);
      });
  // The first tween ends at 1 s, inside the frame from 0.96 to 1.04 s, and passes the remaining
  // 0.04 s to the second. Two more frames add 0.16, which gives 0.2; without the handover b would
  // be 0.16.
  for (int i = 0; i < 15; ++i) engine.Step(0.08f);  // 1.2 s: the first ended 0.2 s ago
  EXPECT_EQ(a, 1);
  EXPECT_NEAR(b, 0.2f, 1e-4f);
}

}  // namespace
}  // namespace hh
