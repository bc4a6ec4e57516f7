/*
 * Triangulates outlines and checks the index list by its properties, not by an expected order. The
 * right number of triangles, all clockwise, with areas that add up to the outline's area, shows
 * that the shape is covered. Outlines that cannot be filled are checked for an orderly end.
 */
#include "engine/base/triangulator.h"

#include <cmath>
#include <set>

#include <gtest/gtest.h>

namespace hh {
namespace {

// Cross product of two edges: its size is twice the triangle's area, and it is negative for
// clockwise corners with y up. (0,0), (1,0), (0,1) gives 1, an area of 0.5.
float TwiceArea(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

TEST(TriangulatorTest, CoversSimpleOutlinesOfEitherWindingWithClockwiseTriangles) {
  // A 3 by 3 square with a slot 1 wide and 2 deep cut from the top: 9 - 2 = 7.
  const std::vector<glm::vec2> notch = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
  std::vector<glm::vec2> reversed(notch.rbegin(), notch.rend());
  const struct {
    const char* name;
    std::vector<glm::vec2> points;
    float area;
  } cases[] = {
      {"triangle", {{0, 0}, {1, 0}, {0, 1}}, 0.5f},
      {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
      {"concave notch", notch, 7},
      {"notch, clockwise", reversed, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Triangulator t(c.points);
    const std::vector<int> idx = t.Triangulate();
    EXPECT_FALSE(t.bad());
    // A simple outline of n points splits into n - 2 triangles, so the notch's 8 points give 6
    // triangles and 18 indices.
    ASSERT_EQ(idx.size(), 3 * (c.points.size() - 2));
    float total = 0;
    std::set<int> used;
    for (size_t i = 0; i < idx.size(); i += 3) {
      const float a = TwiceArea(c.points[idx[i]], c.points[idx[i + 1]], c.points[idx[i + 2]]);
      EXPECT_LT(a, 0) << "clockwise, as the list is reversed";
      total -= a / 2;
      used.insert({idx[i], idx[i + 1], idx[i + 2]});
    }
    EXPECT_NEAR(total, c.area, 1e-5f);
    EXPECT_EQ(used.size(), c.points.size());
  }
}

TEST(TriangulatorTest, DegenerateOutlinesGiveNothingOrWhatWasFound) {
  EXPECT_TRUE(Triangulator({}).Triangulate().empty());
  EXPECT_TRUE(Triangulator({{0, 0}, {1, 1}}).Triangulate().empty());
  Triangulator line({{0, 0}, {1, 0}, {2, 0}});
  EXPECT_TRUE(line.Triangulate().empty());
  EXPECT_TRUE(line.bad());
  // A bow tie crosses itself: the clipper stops without looping forever.
  Triangulator bowTie({{0, 0}, {2, 2}, {2, 0}, {0, 2}});
  const std::vector<int> idx = bowTie.Triangulate();
  EXPECT_EQ(idx.size() % 3, 0u);
  EXPECT_LE(idx.size(), 6u);
}

TEST(TriangulatorTest, AreaIsSignedByWinding) {
  EXPECT_FLOAT_EQ(Triangulator({{0, 0}, {2, 0}, {2, 2}, {0, 2}}).Area(), 4);
  EXPECT_FLOAT_EQ(Triangulator({{0, 2}, {2, 2}, {2, 0}, {0, 0}}).Area(), -4);
}

}  // namespace
}  // namespace hh
