#include "platform/sdl/frame_pacer.h"

#include <gtest/gtest.h>

namespace hh::platform {
namespace {

TEST(FramePacer, SleepsTheRestOfTheFrameAndNeverCatchesUpInABurst) {
  FramePacer pacer(50);  // 20 ms frames
  struct Step {
    double now, sleep;
  };
  const Step steps[] = {
      {0.000, 0.020},                  // first frame sets the beat
      {0.025, 0.015},                  // frame took 5 ms: sleep to 0.040
      {0.040, 0.020}, {0.200, 0.000},  // a long stall: no sleep, and ...
      {0.201, 0.019},                  // ... the beat restarts from the stall, not four quick frames
  };
  for (const Step& s : steps) EXPECT_NEAR(pacer.SleepAfterFrame(s.now), s.sleep, 1e-9) << s.now;
  EXPECT_LE(pacer.SleepAfterFrame(0.0), 0.020 + 1e-9);  // a clock that jumps back
}

TEST(CalmWatch, OnlyTheIdleBeatMovingStepsAtTheBeatUntilInputOrALookSeesMore) {
  CalmWatch watch;
  // Frames of a still menu alternate: a new idle pose on the beat, then nothing new.
  int beat = 0;
  auto Idle = [&](CalmWatch& w, int frames) {
    for (int i = 0; i < frames; ++i) w.Frame(false, beat++ % 2 == 1);
  };
  Idle(watch, CalmWatch::kLookFrames - 1);
  EXPECT_FALSE(watch.calm()) << "not before a few frames showed it";
  Idle(watch, 1);
  EXPECT_TRUE(watch.calm());

  watch.Frame(true, false);  // a touch
  EXPECT_FALSE(watch.calm()) << "input is answered at the full rate at once";
  Idle(watch, CalmWatch::kLookFrames);
  ASSERT_TRUE(watch.calm());

  // Calm, every frame shows a new pose; after a second the watch looks at the full rate again,
  // and a frame that changes right after the beat's (something else moving) keeps it there.
  for (int i = 0; i < CalmWatch::kCalmFrames; ++i) watch.Frame(false, true);
  EXPECT_FALSE(watch.calm());
  for (int i = 0; i < 3 * CalmWatch::kLookFrames; ++i) watch.Frame(false, true);
  EXPECT_FALSE(watch.calm()) << "something moving every frame is never calm";

  // A screen where nothing moves at all is calm too.
  for (int i = 0; i < CalmWatch::kLookFrames; ++i) watch.Frame(false, false);
  EXPECT_TRUE(watch.calm());
}

}  // namespace
}  // namespace hh::platform
