/*
 * Runs stored window placements through ClampPlacement against two fixed displays and compares
 * position, size and the fullscreen flag of what comes back. A placement that is already usable
 * must return unchanged. Otherwise position and size are repaired separately, so a bad position
 * turns into kCentred while a good size survives.
 */
#include "platform/sdl/window_placement.h"

#include <ostream>

#include <gtest/gtest.h>

#include <climits>

namespace hh::platform {
namespace {

struct PlacementCase {
  const char* what;
  WindowPlacement stored;
  WindowPlacement expected;
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.what; }

constexpr int C = WindowPlacement::kCentred;

class ClampPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(ClampPlacementTest, ComesBackWhereThePlayerCanSeeIt) {
  // Two side-by-side displays, the right one smaller.
  const std::vector<SDL_Rect> displays = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  const PlacementCase& c = GetParam();
  const WindowPlacement got = ClampPlacement(c.stored, displays);
  EXPECT_EQ(got.x, c.expected.x) << c.what;
  EXPECT_EQ(got.y, c.expected.y) << c.what;
  EXPECT_EQ(got.width, c.expected.width) << c.what;
  EXPECT_EQ(got.height, c.expected.height) << c.what;
  EXPECT_EQ(got.fullscreen, c.expected.fullscreen) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Stored, ClampPlacementTest,
    ::testing::Values(
        PlacementCase{"as left", {100, 50, 540, 960, false}, {100, 50, 540, 960, false}},
        PlacementCase{"on the second display", {2000, 10, 500, 900, true}, {2000, 10, 500, 900, true}},
        PlacementCase{"display gone", {4000, 10, 540, 960, false}, {C, C, 540, 960, false}},
        PlacementCase{"title bar above the top", {100, -200, 540, 960, false}, {C, C, 540, 960, false}},
        PlacementCase{"taller than any display", {0, 0, 1000, 4000, false}, {0, 0, 270, 1080, false}},
        PlacementCase{"too small", {10, 10, 20, 20, false}, {10, 10, 540, 960, false}},
        PlacementCase{
            "hostile numbers", {INT_MAX, INT_MIN, INT_MAX, INT_MAX, false}, {C, C, 1080, 1080, false}}),
    [](const auto& info) {
      // GoogleTest takes only letters, digits and underscores here, so "display gone" becomes
      // "display_gone". The cast matters because isalnum is undefined for negative char values.
      std::string name = info.param.what;
      for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

}  // namespace
}  // namespace hh::platform
