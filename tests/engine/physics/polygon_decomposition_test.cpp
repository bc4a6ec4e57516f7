/*
 * Checks that DecomposeConvex splits an outline into convex pieces of bounded size without losing
 * area. A table of outlines goes through one loop, where Area and StrictlyConvex judge the pieces
 * by their own arithmetic. A second test feeds in outlines that have no area, hold a NaN or cross
 * themselves, and looks at the simple flag and the pieces that remain.
 */
#include "engine/physics/polygon_decomposition.h"

#include <cmath>

#include <gtest/gtest.h>

namespace hh {
namespace {

// Shoelace sum, signed: counter-clockwise corners give a positive area, clockwise ones a negative.
// The unit square sums to 2 and returns 1.
float Area(const std::vector<glm::vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const glm::vec2 u = p[i], v = p[(i + 1) % p.size()];
    a += u.x * v.y - u.y * v.x;
  }
  return a * 0.5f;
}

// Takes the cross product of neighbouring edges, wrapping past the end. Zero fails too, so
// straight runs and repeated points are rejected, as are clockwise pieces.
bool StrictlyConvex(const std::vector<glm::vec2>& p) {
  for (size_t i = 0; i < p.size(); ++i) {
    const glm::vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
    if ((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) <= 0) return false;
  }
  return true;
}

std::vector<glm::vec2> Reversed(std::vector<glm::vec2> p) {
  std::reverse(p.begin(), p.end());
  return p;
}

std::vector<glm::vec2> Star(int points) {
  std::vector<glm::vec2> p;
  for (int i = 0; i < points * 2; ++i) {
    const float a = float(i) * 3.14159265f / float(points), r = i % 2 ? 0.4f : 1.0f;
    p.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return p;
}

std::vector<glm::vec2> Circle(int points) {
  std::vector<glm::vec2> p;
  for (int i = 0; i < points; ++i) {
    const float a = float(i) * 2 * 3.14159265f / float(points);
    p.push_back({std::cos(a), std::sin(a)});
  }
  return p;
}

TEST(PolygonDecompositionTest, PiecesAreConvexSmallAndCoverTheOutline) {
  const std::vector<glm::vec2> notch = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
  const struct {
    const char* name;
    std::vector<glm::vec2> outline;
    // An upper bound, not the exact count. Circle(20) makes 18 triangles and an 8-corner piece
    // holds 6, so three pieces is the least possible and 4 leaves one to spare.
    size_t maxPieces;
  } cases[] = {
      {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
      {"notch", notch, 3},
      {"notch, clockwise", Reversed(notch), 3},
      {"L with repeated and straight-run points",
       {{0, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},
       2},
      {"star", Star(5), 6},
      {"convex with more corners than a piece holds", Circle(20), 4},
      {"comb",
       {{0, 0},
        {5, 0},
        {5, 2},
        {4.5f, 2},
        {4, 1},
        {3.5f, 2},
        {3, 1},
        {2.5f, 2},
        {2, 1},
        {1.5f, 2},
        {1, 1},
        {0.5f, 2},
        {0, 2}},
       8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ConvexDecomposition d = DecomposeConvex(c.outline, 8);
    EXPECT_TRUE(d.simple);
    ASSERT_FALSE(d.pieces.empty());
    EXPECT_LE(d.pieces.size(), c.maxPieces);
    float total = 0;
    for (const auto& piece : d.pieces) {
      EXPECT_GE(piece.size(), 3u);
      EXPECT_LE(piece.size(), 8u);
      EXPECT_TRUE(StrictlyConvex(piece));
      // The sum is signed, so a clockwise piece would lower it. The outline needs abs below
      // because the reversed notch has area -7.
      total += Area(piece);
    }
    EXPECT_NEAR(total, std::abs(Area(c.outline)), 1e-4f);
  }
}

TEST(PolygonDecompositionTest, BrokenOutlinesGiveWhatCanBeSaved) {
  EXPECT_TRUE(DecomposeConvex({}, 8).pieces.empty());
  EXPECT_TRUE(DecomposeConvex({{0, 0}, {1, 1}}, 8).pieces.empty());
  EXPECT_TRUE(DecomposeConvex({{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 8).pieces.empty());  // a line
  EXPECT_TRUE(DecomposeConvex({{1, 1}, {1, 1}, {1, 1}}, 8).pieces.empty());
  EXPECT_FALSE(DecomposeConvex({{0, 0}, {1, std::nanf("")}, {1, 0}}, 8).simple);
  // A bow tie crosses itself: reported, and whatever could be split stays convex.
  const ConvexDecomposition bow = DecomposeConvex({{0, 0}, {3, 3}, {3, 0}, {0, 2}, {-1, 1}}, 8);
  // The edge from (0, 0) to (3, 3) meets the one from (3, 0) to (0, 2) at (1.2, 1.2).
  EXPECT_FALSE(bow.simple);
  for (const auto& piece : bow.pieces) EXPECT_TRUE(StrictlyConvex(piece));
}

}  // namespace
}  // namespace hh
