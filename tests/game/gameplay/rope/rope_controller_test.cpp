/*
 * Checks the rope's geometry directly, without stepping frames: a call to SetNavigatorPosition has
 * done its work when it returns, so the points, the line and the end are compared straight after
 * it. Box adds an obstacle both as a collider, which the hem sees, and as a snapshot in ownColls,
 * which the free-run tests use. Start must come before the moves, since it anchors the rope and
 * calls Init. The last two tests need no engine and work on plain values.
 */
#include "game/gameplay/rope/rope_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/render/texture.h"
#include "game/gameplay/rope/poly_func.h"
#include "rope_fixture.h"

namespace hh::game::test {
namespace {

using RopeControllerTest = RopeFixture;

TEST_F(RopeControllerTest, AFreeRopeIsLaidStraightFromTheAnchorInSegmentSteps) {
  auto texture = std::make_shared<Texture>();
  texture->width = 96;
  texture->height = 64;
  line->material.mainTexture = texture;
  line->widthMultiplier = 0.25f;
  Start({0, 0}, {1.05f, 0});
  ExpectConsistent();
  const auto& p = Points();
  // The anchor, a point on the anchor, one every 0.1 up to 1.0, then the end.
  ASSERT_EQ(p.size(), 13u);
  EXPECT_EQ(p[0].position, glm::vec2(0, 0));
  // The point index is k + 1 because p[0] and p[1] both sit on the anchor. So p[11] lies at 1.0
  // and p[12] is the end, only 0.05 further on.
  for (int k = 0; k <= 10; ++k) EXPECT_NEAR(p[size_t(k + 1)].position.x, 0.1f * float(k), 1e-5f) << k;
  EXPECT_EQ(p.back().position, glm::vec2(1.05f, 0));
  EXPECT_NEAR(rope->points.totalLength, 1.05f, 1e-5f);
  // The offset is the negated length times the texture's height over its width, divided by the
  // line's width: 1.05 * 64 / 96 / 0.25 = 2.8, so -2.8 here.
  EXPECT_NEAR(line->material.mainTextureOffset.x, -1.05f * 64 / 96 / 0.25f, 1e-5f);
  EXPECT_EQ(rope->naviPos, glm::vec2(1.05f, 0));
}

// The end goes up past a box's lower right corner, then comes back down.
TEST_F(RopeControllerTest, PullingRoundACornerBendsTheRopeThereAndPullingBackUnwrapsIt) {
  Box({1, 0.3f}, {2, 3});
  Start({0, 0}, {3, 0});
  const size_t straight = Points().size();
  // At the last step a straight line from (0, 0) to (3, 2) would cross the box between y = 0.67
  // and y = 1.33, so the rope has to pass under the corner at (2, 0.3).
  for (float y = 0.25f; y <= 2.01f; y += 0.25f) rope->SetNavigatorPosition({3, y});
  ExpectConsistent();
  const glm::vec2 corner{2, 0.3f};
  float nearest = 1e9f;
  for (const auto& p : Points()) nearest = std::min(nearest, glm::distance(p.position, corner));
  EXPECT_LT(nearest, rope->segmentDistance + rope->lineWidth2 + 0.05f) << "the rope bends at the corner";
  const auto& p = Points();
  for (size_t i = 1; i < p.size(); ++i)
    EXPECT_TRUE(PolyFunc::isStraight(p[i - 1].position, p[i].position, rope->ownColls)) << "segment " << i;
  EXPECT_GT(Points().size(), straight);

  for (float y = 1.75f; y >= -0.01f; y -= 0.25f) rope->SetNavigatorPosition({3, y});
  ExpectConsistent();
  for (const auto& q : Points()) EXPECT_NEAR(q.position.y, 0, 1e-4f) << "straight again";
  EXPECT_EQ(Points().size(), straight) << "the surplus points are gone";
}

// The walk for the first free point asks only the snapshots near each run of points; wherever the
// rope wanders through a crowd, long enough for many runs, it must find the point that asking
// every snapshot about every point finds.
TEST_F(RopeControllerTest, TheFirstFreePointIsTheOneEverySnapshotAgreesOn) {
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      const glm::vec2 at{-2.0f + 2.0f * float(col), -2.0f + 2.0f * float(row)};
      Box(at - 0.3f, at + 0.3f);
    }
  Box({8, 8}, {9, 9});  // far off, never near a run
  Start({-3.5f, -3.5f}, {-3, -3.5f});
  // The plain answer to compare with: walk back from the end to the first point that some snapshot
  // blocks, and take the point after it. With 20 points and a block at index 7 this gives 8. It
  // gives -1 if the last point itself is blocked and 0 if the view is clear down to the anchor.
  auto reference = [this]() -> int {
    const glm::vec2 P = End();
    const auto& p = Points();
    for (int j = int(p.size()) - 1; j >= 0; --j)
      if (!PolyFunc::isStraight(P, p[size_t(j)].position, rope->lineWidth2, rope->ownColls))
        return j + 1 < int(p.size()) ? j + 1 : -1;
    return 0;
  };
  unsigned seed = 7;
  // A small generator with a fixed seed, so a failing move can be reproduced. Unsigned overflow
  // wraps by definition, and the result lies between -0.5 and 0.5, which makes a step of at most
  // 0.6 on each axis.
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return float((seed >> 8) % 1001) / 1000.0f - 0.5f;
  };
  glm::vec2 at = End();
  size_t longest = 0;
  int bent = 0;
  for (int move = 0; move < 400; ++move) {
    at = glm::clamp(at + glm::vec2(next(), next()) * 1.2f, glm::vec2(-3.5f), glm::vec2(3.5f));
    rope->SetNavigatorPosition(at);
    longest = std::max(longest, Points().size());
    const RopePoint::Point* fp = rope->getFirstFreePoint();
    const int expected = reference();
    ASSERT_EQ(fp ? fp->index : -1, expected) << "move " << move;
    // Counts only the moves where the walk stopped between anchor and end; 0 and -1 are left out.
    // Together with the longest rope it proves that the comparison met the hard cases.
    bent += expected > 0;
  }
  EXPECT_GT(longest, 100u) << "runs of many points";
  EXPECT_GT(bent, 30) << "the rope wrapped boxes, so the walk stopped short of the anchor";
}

TEST_F(RopeControllerTest, ATargetInsideAnObstacleStopsTheEndAgainstItsSurface) {
  Box({1, -1}, {2, 1});
  Start({0, 0}, {0.5f, 0});
  // The radius of the circle that the hem keeps off the wall. With a lineWidth2 of 0.1 it is 0.12,
  // and the end must stop with x between 0.68 and 0.87.
  const float r = rope->lineWidth2 * 1.2f;
  rope->SetNavigatorPosition({1.5f, 0});
  EXPECT_GE(End().x, 1 - r - 0.2f - 1e-4f);
  EXPECT_LE(End().x, 1 - r - 0.01f + 1e-4f) << "backed off 0.01 head-on";
  EXPECT_NEAR(End().y, 0, 1e-4f);
  // Aimed up into the wall: it slides along the surface by at most hemDistance.
  const glm::vec2 before = End();
  rope->SetNavigatorPosition({1.5f, 0.9f});
  EXPECT_LT(End().x, 1 - r + 1e-4f);
  EXPECT_LE(End().y - before.y, rope->hemDistance + 0.2f);
  ExpectConsistent();
}

// The circle already overlaps the wall by 0.02, but the target leads away from it, so it comes
// back unchanged. A hem that stopped at any overlap would hold the end at the wall for good.
TEST_F(RopeControllerTest, TheHemLetsATargetAwayFromATouchedSurfaceThrough) {
  Box({1, -1}, {2, 1});
  const glm::vec2 touching{1 - rope->lineWidth2 * 1.2f + 0.02f, 0};  // the circle overlaps the wall
  EXPECT_EQ(rope->GetHemPosition(touching, rope->lineWidth2 * 1.2f, {0, 0.3f}, rope->hemDistance),
            glm::vec2(0, 0.3f));
}

TEST_F(RopeControllerTest, ABlockedMoveChangesNothingButTheRequestedPlace) {
  Box({1, -1}, {2, 1});
  rope->layermaskObstacle = 0;  // the hem sees no wall, the free-run test does
  Start({0, 0}, {0.5f, 0});
  const auto before = Points().size();
  rope->SetNavigatorPosition({3, 0});
  EXPECT_EQ(End(), glm::vec2(0.5f, 0));
  EXPECT_EQ(Points().size(), before);
  // naviPos keeps the request even when the move is refused, so it must not be read as the place
  // of the end.
  EXPECT_EQ(rope->naviPos, glm::vec2(3, 0));
}

TEST_F(RopeControllerTest, BadMovesAreRefusedWithAnErrorAndNeverGrowTheRopeWithoutEnd) {
  EXPECT_THROW(rope->SetNavigatorPosition({1, 0}), RopeError) << "before Init";
  Start({0, 0}, {0.5f, 0});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (glm::vec2 bad : {glm::vec2(nan, 0), glm::vec2(0, nan), glm::vec2(1e9f, 0), glm::vec2(-1e5f, 1)}) {
    EXPECT_THROW(rope->SetNavigatorPosition(bad), RopeError);
    EXPECT_EQ(End(), glm::vec2(0.5f, 0));
  }
  // One unit in steps of 0.0001 would take about 10,000 points, so the move has to give up at the
  // cap instead of filling memory.
  rope->segmentDistance = 0.0001f;
  EXPECT_THROW(rope->SetNavigatorPosition({1.5f, 0}), RopeError);
  EXPECT_LE(int(Points().size()), RopeController::kMaxPoints);
  rope->segmentDistance = 0;
  EXPECT_THROW(rope->SetNavigatorPosition({1, 0}), RopeError) << "a zero step would never end";
}

TEST(RopePoint, GetPostionClampsToTheEndsAndWalksTheSegments) {
  RopePoint rope;
  // The anchor, a point on it, then a bend: lengths 0, 2, 2.
  rope.points = {
      {0, {0, 0}, false, 0, 0}, {1, {0, 0}, false, 0, 0}, {2, {2, 0}, false, 2, 2}, {3, {2, 2}, false, 2, 4}};
  rope.totalLength = 4;
  // Distance 3 uses up the first 2 units to reach (2, 0), then goes 1 of 2 up the next segment to
  // (2, 1). The zero-length segment at the anchor must not disturb distance 0, and -1 and 9 fall
  // outside the rope.
  struct Case {
    float distance;
    glm::vec2 at;
  } cases[] = {{-1, {0, 0}}, {0, {0, 0}}, {1, {1, 0}}, {2, {2, 0}}, {3, {2, 1}}, {4, {2, 2}}, {9, {2, 2}}};
  for (const Case& c : cases) {
    const glm::vec2 p = rope.GetPostion(c.distance);
    EXPECT_NEAR(p.x, c.at.x, 1e-5f) << c.distance;
    EXPECT_NEAR(p.y, c.at.y, 1e-5f) << c.distance;
  }
  RopePoint single;
  single.points = {{0, {3, 4}, false, 0, 0}};
  EXPECT_EQ(single.GetPostion(-1), glm::vec2(3, 4));
  EXPECT_EQ(RopePoint().GetPostion(1), glm::vec2(0, 0)) << "no points at all";
}

TEST(RopeController, AnglesAreCounterClockwiseFromPlusXInZeroTo360) {
  struct Case {
    glm::vec2 v;
    float degrees;
  } cases[] = {{{1, 0}, 0}, {{1, 1}, 45}, {{0, 1}, 90}, {{-1, 0}, 180}, {{0, -1}, 270}, {{1, -1}, 315}};
  for (const Case& c : cases) EXPECT_NEAR(RopeController::vector2ToAngle(c.v), c.degrees, 1e-3f);
  EXPECT_NEAR(RopeController::normalizedAngle(-90), 270, 1e-4f);
  EXPECT_NEAR(RopeController::normalizedAngle(725), 5, 1e-4f);
  EXPECT_NEAR(RopeController::normalizedAngle(0), 0, 1e-4f);
}

}  // namespace
}  // namespace hh::game::test
