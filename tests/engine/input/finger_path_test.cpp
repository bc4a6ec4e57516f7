/*
 * Runs AlongPolyline over small lines and checks that it hands its callback evenly spaced points,
 * one per frame, leaving out the start and finishing on the end.
 */
#include "engine/input/finger_path.h"

#include <gtest/gtest.h>

namespace hh {
namespace {

TEST(FingerPathTest, AnEvenPaceEndingOnTheLastPoint) {
  struct Case {
    const char* what;
    std::vector<glm::vec2> line;
    long frames;
    std::vector<glm::vec2> want;
  };
  const Case cases[] = {
      {"straight", {{0, 0}, {4, 0}}, 4, {{1, 0}, {2, 0}, {3, 0}, {4, 0}}},
      {"round a corner", {{0, 0}, {2, 0}, {2, 2}}, 2, {{2, 0}, {2, 2}}},
      {"a repeated point", {{0, 0}, {0, 0}, {0, 2}}, 2, {{0, 1}, {0, 2}}},
      {"no frames is one", {{0, 0}, {3, 3}}, 0, {{3, 3}}},
      {"no length", {{1, 1}, {1, 1}}, 2, {{1, 1}, {1, 1}}},
  };
  for (const Case& c : cases) {
    std::vector<glm::vec2> got;
    AlongPolyline(c.line, c.frames, [&](glm::vec2 p) { got.push_back(p); });
    // An assertion, since the loop below indexes want by the positions of got.
    ASSERT_EQ(got.size(), c.want.size()) << c.what;
    for (size_t i = 0; i < got.size(); ++i)
      EXPECT_LT(glm::distance(got[i], c.want[i]), 1e-5f) << c.what << " " << i;
  }
  // A 3-4-5 slope and then a drop of 4: 5 + 4 = 9.
  EXPECT_FLOAT_EQ(PolylineLength({{0, 0}, {3, 4}, {3, 0}}), 9);
}

}  // namespace
}  // namespace hh
