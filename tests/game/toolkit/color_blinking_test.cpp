/*
 * Samples a colour list at given times, as an open gradient with GetColor and as a closed one with
 * GetColorLoop. It covers blends, times outside 0 to 1, and lists too short to blend.
 */
#include "game/toolkit/color_blinking.h"

#include <gtest/gtest.h>

namespace hh::game {
namespace {

TEST(ColorBlinkingTest, GradientEndsAndLoops) {
  ColorBlinking blink;
  // With three colours GetColor has stops at 0, 1/2 and 1. GetColorLoop adds a way back to the
  // first, so its stops lie at thirds: 5/6 * 3 = 2.5, halfway from blue to red.
  blink.Colors = {Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1)};
  const struct {
    const char* name;
    bool loop;
    float t;
    Color expected;
  } cases[] = {
      {"start", false, 0, Color(1, 0, 0)},
      {"middle stop", false, 0.5f, Color(0, 1, 0)},
      {"a quarter blends the first two", false, 0.25f, Color(0.5f, 0.5f, 0)},
      {"the end is the last colour", false, 1, Color(0, 0, 1)},
      {"the loop's end is the first colour", true, 1, Color(1, 0, 0)},
      {"the loop's last third blends back to the first", true, 5.0f / 6, Color(0.5f, 0, 0.5f)},
      {"negative t wraps to a valid stop", false, -0.25f, Color(0.5f, 0, 0.5f)},
      {"past the end wraps", true, 2, Color(1, 0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Color got = c.loop ? blink.GetColorLoop(c.t) : blink.GetColor(c.t);
    EXPECT_NEAR(got.r, c.expected.r, 1e-5f);
    EXPECT_NEAR(got.g, c.expected.g, 1e-5f);
    EXPECT_NEAR(got.b, c.expected.b, 1e-5f);
  }
}

TEST(ColorBlinkingTest, FewColoursNeverIndexOutside) {
  ColorBlinking blink;
  EXPECT_EQ(blink.GetColor(0.5f).r, 1);  // none: white
  // Black, because its red of 0 tells the single colour apart from the white of an empty list.
  blink.Colors = {Color(0, 0, 0)};
  EXPECT_EQ(blink.GetColor(0.5f).r, 0);
  EXPECT_EQ(blink.GetColorLoop(0.7f).r, 0);
  EXPECT_EQ(blink.GetColor(1e30f).r, 0);
}

}  // namespace
}  // namespace hh::game
