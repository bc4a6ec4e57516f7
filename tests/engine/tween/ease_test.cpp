/*
 * Checks Evaluate at fixed points and over a sweep of the two back eases. They mirror each other:
 * InBack at 0.5 is 1 - 1.0876975 = -0.0876975, OutBack's value at 0.5 taken from 1.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

namespace hh {
namespace {

struct EaseCase {
  Ease ease;
  float t, expected;
};

TEST(EaseTest, HitsKnownPoints) {
  const EaseCase cases[] = {
      {Ease::Linear, 0.0f, 0.0f},      {Ease::Linear, 0.3f, 0.3f},       {Ease::Linear, 1.0f, 1.0f},
      {Ease::OutBack, 0.0f, 0.0f},     {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::OutBack, 1.0f, 1.0f},
      {Ease::InBack, 0.0f, 0.0f},      {Ease::InBack, 0.5f, -0.0876975f}, {Ease::InBack, 1.0f, 1.0f},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << "ease " << int(c.ease) << " at " << c.t;
}

TEST(EaseTest, OutBackOvershootsAndInBackDipsFirst) {
  // The sweep samples every 0.01, fine enough to come within the 0.01 tolerance of each curve's
  // extreme.
  float maxOut = 0, minIn = 0;
  for (int i = 0; i <= 100; ++i) {
    maxOut = std::max(maxOut, Evaluate(Ease::OutBack, i / 100.0f));
    minIn = std::min(minIn, Evaluate(Ease::InBack, i / 100.0f));
  }
  EXPECT_NEAR(maxOut, 1.1, 0.01);  // the usual 10% overshoot
  EXPECT_NEAR(minIn, -0.1, 0.01);
}

}  // namespace
}  // namespace hh
