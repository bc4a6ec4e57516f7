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

}  // namespace
}  // namespace hh::platform
