#include "engine/input/viewport.h"

#include <gtest/gtest.h>

namespace hh {
namespace {

struct Case {
  const char* name;
  int width, height;
  Viewport expected;
};

class ViewportTest : public ::testing::TestWithParam<Case> {};

// Portrait screens up to a tablet's shape are the game's whole; wider ones keep that shape,
// centred at full height, whatever odd size a free resize leaves.
TEST_P(ViewportTest, APortraitScreenFillsAndAWiderOneIsPillarboxed) {
  const Case& c = GetParam();
  EXPECT_EQ(Viewport::For(c.width, c.height), c.expected);
  EXPECT_EQ(Viewport::For(c.width, c.height).fillsWindow(c.width, c.height), c.expected.width == c.width);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ViewportTest,
    ::testing::Values(Case{"phone", 540, 960, {0, 0, 540, 960}}, Case{"tablet", 1536, 2048, {0, 0, 1536, 2048}},
                      Case{"window", 1200, 1000, {225, 0, 750, 1000}},
                      Case{"wide", 1920, 1080, {555, 0, 810, 1080}}, Case{"odd", 1001, 3, {499, 0, 2, 3}},
                      Case{"empty", 0, 0, {0, 0, 1, 1}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hh
