#include "game/gameplay/rope/polygon_collider_2d_mirror.h"

#include <cmath>

#include <ostream>

#include <gtest/gtest.h>

#include "game/gameplay/rope/line2.h"
#include "game/gameplay/rope/poly_func.h"

namespace hh::game {
namespace {

using Mirror = PolygonCollider2DMirror;

Mirror Square(glm::vec2 lo, glm::vec2 hi) {
  return Mirror({{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}}, 0.1f);
}

struct CrossCase {
  const char* name;
  glm::vec2 a, b, c, d;
  bool crosses;
};

void PrintTo(const CrossCase& c, std::ostream* os) { *os << c.name; }

class SegmentsCrossTest : public testing::TestWithParam<CrossCase> {};

TEST_P(SegmentsCrossTest, OnlyAProperCrossingCounts) {
  const CrossCase& c = GetParam();
  EXPECT_EQ(Mirror::SegmentsCross(c.a, c.b, c.c, c.d), c.crosses);
  EXPECT_EQ(Mirror::SegmentsCross(c.c, c.d, c.a, c.b), c.crosses) << "either order";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentsCrossTest,
    testing::Values(CrossCase{"x", {-1, -1}, {1, 1}, {-1, 1}, {1, -1}, true},
                    CrossCase{"shared_end", {0, 0}, {1, 1}, {1, 1}, {2, 0}, false},
                    CrossCase{"end_on_the_other", {0, 0}, {1, 0}, {0.5f, 0}, {0.5f, 1}, false},
                    CrossCase{"parallel", {0, 0}, {1, 0}, {0, 1}, {1, 1}, false},
                    CrossCase{"collinear_overlap", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false},
                    CrossCase{"short_of_it", {0, 0}, {0.4f, 0.4f}, {-1, 1}, {1, -1}, false},
                    CrossCase{"degenerate", {0, 0}, {0, 0}, {-1, 0}, {1, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PolygonCollider2DMirror, TheBoxIsThePlainOutlineAndTheHalfSizeIsWidened) {
  const Mirror m({{1, 2}, {4, 2}, {3, 6}}, 0.5f);
  EXPECT_EQ(m.boundsMinBottom, glm::vec2(1, 2));
  EXPECT_EQ(m.boundsMaxBottom, glm::vec2(4, 2));
  EXPECT_EQ(m.boundsMinTop, glm::vec2(1, 6));
  EXPECT_EQ(m.boundsMaxTop, glm::vec2(4, 6));
  EXPECT_EQ(m.boundCenter, glm::vec2(2.5f, 4));
  EXPECT_EQ(m.boundHalfSize, glm::vec2(2.5f, 3));  // (3 + 2) / 2, (4 + 2) / 2
  EXPECT_TRUE(m.isInBounds({1, 2})) << "edges count";
  EXPECT_FALSE(m.isInBounds({0.99f, 2}));
}

TEST(PolygonCollider2DMirror, AnEmptyOutlineHasNoBoxAndCrossesNothing) {
  const Mirror m(std::vector<glm::vec2>{}, 0.1f);
  EXPECT_EQ(m.boundCenter, glm::vec2(0));
  EXPECT_EQ(m.boundHalfSize, glm::vec2(0));
  EXPECT_FALSE(m.isCross({-5, 0}, {5, 0}));
}

struct IsCrossCase {
  const char* name;
  glm::vec2 a, b;
  bool crosses;
};

void PrintTo(const IsCrossCase& c, std::ostream* os) { *os << c.name; }

class IsCrossTest : public testing::TestWithParam<IsCrossCase> {};

TEST_P(IsCrossTest, AgainstASquare) {
  const IsCrossCase& c = GetParam();
  EXPECT_EQ(Square({0, 0}, {1, 1}).isCross(c.a, c.b), c.crosses);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IsCrossTest,
    testing::Values(IsCrossCase{"through", {-1, 0.5f}, {2, 0.5f}, true},
                    IsCrossCase{"far_away", {5, 5}, {6, 7}, false},
                    IsCrossCase{"from_inside_out", {0.5f, 0.5f}, {3, 0.5f}, true},
                    IsCrossCase{"wholly_inside", {0.2f, 0.2f}, {0.8f, 0.8f}, false},
                    IsCrossCase{"along_an_edge", {-1, 0}, {2, 0}, false},
                    // Through two opposite vertices it meets every edge only at an end: free.
                    IsCrossCase{"through_two_vertices", {-1, 2}, {2, -1}, false},
                    IsCrossCase{"touching_a_vertex", {-1, 0}, {1, 2}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A chord of the box always crosses a diagonal, so the pre-test skips only segments that miss the
// box; an end inside the box but outside a concave outline still walks the edges.
TEST(PolygonCollider2DMirror, ThePreTestNeverHidesACrossing) {
  const Mirror ell({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 0.1f);
  EXPECT_FALSE(ell.isCross({2, 2}, {2.5f, 2.5f})) << "in the box, in the notch";
  EXPECT_TRUE(ell.isCross({2, 2}, {2, 0.5f})) << "from the notch into the foot";
  EXPECT_TRUE(ell.isCross({2.8f, -0.1f}, {3.1f, 0.2f})) << "cutting a corner of the box";
}

TEST(PolyFunc, EmptySnapshotsAndCoincidentEndsAreFree) {
  const PolyFunc::Colls none;
  EXPECT_TRUE(PolyFunc::isStraight({-9, -9}, {9, 9}, none));
  EXPECT_TRUE(PolyFunc::isStraight({-9, -9}, {9, 9}, 0.5f, none));
  const PolyFunc::Colls square{Square({0, 0}, {1, 1})};
  EXPECT_TRUE(PolyFunc::isStraight({0.5f, -1}, {0.5f, -1}, 0.5f, square));
}

TEST(PolyFunc, TheWidthTestsTwoRunsBesideTheCentreLine) {
  const PolyFunc::Colls square{Square({0, 0}, {1, 1})};
  // The centre line passes 0.05 below the square: free on its own, blocked with a 0.1 half-width.
  EXPECT_TRUE(PolyFunc::isStraight({-1, -0.05f}, {2, -0.05f}, square));
  EXPECT_FALSE(PolyFunc::isStraight({-1, -0.05f}, {2, -0.05f}, 0.1f, square));
  // A thin stick the centre line goes through, between the two runs: not seen.
  const PolyFunc::Colls stick{Mirror({{0.45f, -1}, {0.55f, -1}, {0.55f, 1}, {0.45f, 1}}, 0.1f)};
  EXPECT_TRUE(PolyFunc::isStraight({0.5f, -2}, {0.5f, 2}, 0.2f, stick));
  EXPECT_FALSE(PolyFunc::isStraight({0.5f, -2}, {0.5f, 2}, stick));
}

// The rope asks only the snapshots near a run of points; every run between two points of the box
// must get the answer it gets from all of them, including runs that only their width blocks.
TEST(PolyFunc, TheNearbySetGivesEveryRunInItsBoxTheSameAnswer) {
  const glm::vec2 lo{0, 0}, hi{2, 1};
  const float width = 0.1f;
  const PolyFunc::Colls colls{
      Square({2.05f, 0.3f}, {2.5f, 0.7f}),  // beyond the box, within the width
      Square({0.8f, 0.2f}, {1.2f, 0.4f}),   // inside it
      Mirror({{-1, 0.9f}, {0.6f, 0.9f}, {0.6f, 3}, {0.3f, 3}, {0.3f, 1.2f}, {-1, 1.2f}},
             0.1f),                 // an L over the top
      Square({2.4f, -1}, {3, 3}),   // past the width
      Square({-5, -5}, {-4, -4})};  // far away
  PolyFunc::Nearby nearby;
  PolyFunc::CollectNearby(lo, hi, width, colls, nearby);
  ASSERT_EQ(nearby.size(), 3u);
  EXPECT_EQ(nearby[0], &colls[0]) << "a side run reaches it from the box's edge";

  int blocked = 0;
  std::vector<glm::vec2> grid;
  for (float x = lo.x; x <= hi.x + 1e-4f; x += 0.25f)
    for (float y = lo.y; y <= hi.y + 1e-4f; y += 0.125f)
      grid.push_back({std::min(x, hi.x), std::min(y, hi.y)});
  for (glm::vec2 a : grid)
    for (glm::vec2 b : grid) {
      const bool all = PolyFunc::isStraight(a, b, width, colls);
      ASSERT_EQ(PolyFunc::isStraight(a, b, width, nearby), all)
          << a.x << "," << a.y << " to " << b.x << "," << b.y;
      blocked += !all;
    }
  EXPECT_GT(blocked, 0);
  EXPECT_FALSE(PolyFunc::isStraight({2, 0.2f}, {2, 0.8f}, width, nearby)) << "along the box's edge";

  PolyFunc::CollectNearby(lo, hi, std::nanf(""), colls, nearby);
  EXPECT_EQ(nearby.size(), colls.size()) << "a width that is no number keeps every snapshot";
}

TEST(Line2, IntersecFindsSharedEndsAndRejectsParallelsAndMisses) {
  const glm::vec2 p = Line2({0, 0}, {1, 1}).intersec(Line2({1, 1}, {2, 0}));
  EXPECT_EQ(p, glm::vec2(1, 1));
  EXPECT_TRUE(std::isnan(Line2({0, 0}, {1, 0}).intersec(Line2({0, 1}, {1, 1})).x));
  EXPECT_TRUE(std::isnan(Line2({0, 0}, {1, 1}).intersec(Line2({3, 0}, {2, 1})).x))
      << "lines meet beyond both";
  const glm::vec2 x = Line2({-1, -1}, {1, 1}).intersec(Line2({-1, 1}, {1, -1}));
  EXPECT_NEAR(x.x, 0, 1e-6f);
  EXPECT_NEAR(x.y, 0, 1e-6f);
}

TEST(Line2, ZoneFlagsJudgeTheCrossingsXOnEachLine) {
  const Line2 a({0, 0}, {1, 0}), b({3, -1}, {3, 1});  // the lines meet at (3, 0): beyond a's end
  EXPECT_TRUE(std::isnan(Line2::intersec(a, true, true, false, b, true, true, true).x));
  EXPECT_EQ(Line2::intersec(a, false, false, true, b, true, true, true), glm::vec2(3, 0));
  // b is vertical: every x is in all its zones, so forbidding any one rejects.
  EXPECT_TRUE(std::isnan(Line2::intersec(a, true, true, true, b, false, true, true).x));
  EXPECT_TRUE(Line2::isOverStart(-1, 0, 1));
  EXPECT_TRUE(Line2::isOverStart(2, 1, 0)) << "a reversed line starts on the right";
  EXPECT_TRUE(Line2::isOverEnd(1, 0, 1));
  EXPECT_FALSE(Line2::isOverEnd(0.5f, 0, 1));
}

}  // namespace
}  // namespace hh::game
