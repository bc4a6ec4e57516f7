/*
 * Checks the 2D physics queries (rays, circle casts and overlaps) against shapes whose answers can
 * be worked out by hand. The fixture owns an Engine and Make() places one collider of a given kind
 * in its world; tables of cases then query it and compare distance, point, centroid and normal.
 * Queries see transforms as of the last synchronisation, so a test that moves something calls
 * SyncTransforms or steps the engine before it asks. Later tests cover transforms, filtering,
 * ordering, many pieces at once, ties and malformed input. Layer names and the trigger switch are
 * shared by the program, so the test that changes them puts them back.
 */
#include "engine/physics/physics_2d.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"

namespace hh {
namespace {

// For distances and fractions; points and normals get the looser 1e-3 of ExpectVec.
constexpr float kEps = 1e-4f;
const glm::vec2 kRight{1, 0}, kLeft{-1, 0}, kUp{0, 1}, kDown{0, -1};

// A unit box, a circle of radius 0.5, a vertical capsule 1 x 2 and a U-shaped polygon with a
// notch of width 1 (x 1..2) down to y = 1, each alone at the origin.
enum class Kind { Box, Circle, Capsule, Notch };

class Physics2DTest : public ::testing::Test {
 protected:
  void SetUp() override { Debug::SetStderrEcho(false); }

  // Position and layer are set before the collider is added, and the sync at the end lets a query
  // find the shape without an engine step. The world keeps the object, so a test that wants the
  // next shape alone must destroy this one.
  Object* Make(Kind kind, glm::vec2 at = {0, 0}, int layer = 0) {
    Object* o = Object::Create("shape");
    o->SetPosition({at, 0});
    o->SetLayer(layer);
    switch (kind) {
      case Kind::Box:
        o->AddComponent<BoxCollider2D>();
        break;
      case Kind::Circle:
        o->AddComponent<CircleCollider2D>();
        break;
      case Kind::Capsule:
        o->AddComponent<CapsuleCollider2D>()->SetSize({1, 2});
        break;
      case Kind::Notch:
        // The outline runs counter-clockwise from the origin corner. The arms cover x 0..1 and
        // 2..3 up to y = 3, joined below y = 1. Being concave, it shows whether queries respect
        // the gap rather than the convex hull.
        o->AddComponent<PolygonCollider2D>()->SetPoints(
            {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
        break;
    }
    Physics2D::SyncTransforms();
    return o;
  }

  Engine engine;
};

void ExpectVec(glm::vec2 got, glm::vec2 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

// When hit is false, hitDistance and normal are not looked at and are just filled in.
struct RayCase {
  const char* name;
  Kind kind;
  glm::vec2 origin, direction;
  float distance;
  bool hit;
  float hitDistance;
  glm::vec2 normal;
};

// Rules the table fixes: the direction's length does not matter, reaching a side exactly is a hit,
// and a start inside or on the edge hits at distance 0 with the normal against the ray. A negative
// distance casts backwards but reports a positive one. Off centre, at y = 0.3, the circle is met
// at x = -sqrt(0.25 - 0.09) = -0.4, so the distance is 1.6 and the normal (-0.4, 0.3) / 0.5 =
// (-0.8, 0.6).
TEST_F(Physics2DTest, RaycastFindsTheNearestSurfaceOfEachKind) {
  const RayCase cases[] = {
      {"box from the left", Kind::Box, {-2, 0}, kRight, 10, true, 1.5f, kLeft},
      {"box, direction not unit", Kind::Box, {-2, 0}, {7, 0}, 10, true, 1.5f, kLeft},
      {"box, reaching exactly the side", Kind::Box, {-2, 0}, kRight, 1.5f, true, 1.5f, kLeft},
      {"box, stopping short", Kind::Box, {-2, 0}, kRight, 1.49f, false, 0, {}},
      {"box, pointing away", Kind::Box, {-2, 0}, kLeft, 10, false, 0, {}},
      {"box, along the top side", Kind::Box, {-2, 0.5f}, kRight, 10, true, 1.5f, kLeft},
      {"box, just above the top side", Kind::Box, {-2, 0.5001f}, kRight, 10, false, 0, {}},
      {"box, from inside", Kind::Box, {0.2f, 0.1f}, kRight, 10, true, 0, kLeft},
      {"box, from its edge going out", Kind::Box, {0.5f, 0}, kRight, 10, true, 0, kLeft},
      {"box, zero length inside", Kind::Box, {0.2f, 0.1f}, kRight, 0, true, 0, kLeft},
      {"box, zero direction inside", Kind::Box, {0.2f, 0.1f}, {0, 0}, 10, true, 0, {0, 0}},
      {"box, zero length outside", Kind::Box, {-0.6f, 0}, kRight, 0, false, 0, {}},
      {"box, negative distance casts backwards", Kind::Box, {2, 0}, kRight, -5, true, 1.5f, kRight},
      {"box, unlimited", Kind::Box, {-200, 0}, kRight, Physics2D::kInfinity, true, 199.5f, kLeft},
      {"circle from the left", Kind::Circle, {-2, 0}, kRight, 10, true, 1.5f, kLeft},
      {"circle, off centre", Kind::Circle, {-2, 0.3f}, kRight, 10, true, 1.6f, {-0.8f, 0.6f}},
      {"circle, from inside", Kind::Circle, {0.1f, 0}, kUp, 10, true, 0, kDown},
      {"circle, missing", Kind::Circle, {-2, 0.51f}, kRight, 10, false, 0, {}},
      {"capsule, side", Kind::Capsule, {-2, 0}, kRight, 10, true, 1.5f, kLeft},
      {"capsule, bottom cap", Kind::Capsule, {0, -3}, kUp, 10, true, 2, kDown},
      {"capsule, round corner", Kind::Capsule, {-2, 0.8f}, kRight, 10, true, 1.6f, {-0.8f, 0.6f}},
      {"capsule, past the round corner",
       Kind::Capsule,
       {-2, 0.96f},
       {1, 0},
       10,
       true,
       2 - std::sqrt(0.25f - 0.46f * 0.46f),
       {-std::sqrt(0.25f - 0.46f * 0.46f) / 0.5f, 0.92f}},
      {"notch, down to its floor", Kind::Notch, {1.5f, 5}, kDown, 10, true, 4, kUp},
      {"notch, from the gap to the inner wall", Kind::Notch, {1.5f, 2}, kRight, 10, true, 0.5f, kLeft},
      {"notch, outer wall", Kind::Notch, {-1, 2}, kRight, 10, true, 1, kLeft},
      {"notch, inside an arm", Kind::Notch, {0.5f, 2}, kRight, 10, true, 0, kLeft},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.name);
    Object* o = Make(c.kind);
    const RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.distance);
    ASSERT_EQ(bool(hit), c.hit);
    if (c.hit) {
      EXPECT_EQ(hit.gameObject(), o);
      EXPECT_NEAR(hit.distance, c.hitDistance, kEps);
      ExpectVec(hit.normal, c.normal, "normal");
      // Normalising a zero vector would give NaN, so a ray without direction is expected to stay
      // at its origin.
      const glm::vec2 dir = glm::length(c.direction) > 0 ? glm::normalize(c.direction) : glm::vec2(0);
      // For a negative distance the point lies behind the origin: from (2, 0) going right with -5
      // the hit is at 2 - 1.5 = 0.5.
      const glm::vec2 along = c.distance < 0 ? -dir : dir;
      ExpectVec(hit.point, c.origin + along * c.hitDistance, "point");
      // A ray has no radius, so the centroid and the contact point coincide.
      ExpectVec(hit.centroid, hit.point, "centroid");
      // The fraction is the part of the cast that was used, for example 1.5 / 10 = 0.15. Dividing
      // by a zero or infinite length gives nothing to compare with.
      if (std::isfinite(c.distance) && c.distance != 0) {
        EXPECT_NEAR(hit.fraction, c.hitDistance / std::abs(c.distance), kEps);
      }
    }
    // Removed at once, not at the end of a frame, since the next case puts its shape in the same
    // place.
    engine.world().DestroyImmediate(o);
  }
}

// The line-drawing release test: a ray of 0.01 to the right, from the end of the line, against
// a goal whose left side is at x = 1 and right side at x = 2.
TEST_F(Physics2DTest, ShortReleaseRayCountsJustLeftOfAGoal) {
  // Centred at 1.5, the unit box covers x 1..2. From 0.991 the ray ends at 1.001 and hits; from
  // 0.985 it ends at 0.995 and misses. A start at 2.0 is still on the edge and counts, while 2.002
  // is already past it.
  Object* goal = Make(Kind::Box, {1.5f, 0});
  const struct {
    float x;
    bool hit;
  } cases[] = {{0.991f, true}, {0.9999f, true}, {0.985f, false}, {1.5f, true}, {2.0f, true}, {2.002f, false}};
  for (auto c : cases) {
    SCOPED_TRACE(c.x);
    const RaycastHit2D hit = Physics2D::Raycast({c.x, 0.2f}, kRight, 0.01f);
    EXPECT_EQ(bool(hit), c.hit);
    if (c.hit) {
      EXPECT_EQ(hit.gameObject(), goal);
    }
  }
}

struct CircleCastCase {
  const char* name;
  Kind kind;
  glm::vec2 origin;
  float radius;
  glm::vec2 direction;
  float distance;
  bool hit;
  float hitDistance;
  glm::vec2 centroid, point, normal;
};

TEST_F(Physics2DTest, CircleCastReportsContactCentroidAndOutwardNormal) {
  // The circle passes 0.249 above the box's top corner, just less than its radius of 0.25. It
  // touches when its centre is sqrt(0.0625 - 0.062001), about 0.022, short of the corner in x, so
  // gx is negative and shortens the cast from 1.5 to about 1.478.
  const float graze = 0.249f, gx = -std::sqrt(0.25f * 0.25f - graze * graze);
  // A circle of radius 0.6 is too wide for the gap of 1 and rests on corners 0.5 to either side of
  // its centre. The centre is then sqrt(0.36 - 0.25), about 0.332, above the arms: it stops at y =
  // 3.332 after falling 1.668.
  const float arm = std::sqrt(0.36f - 0.25f);
  // Starting in touch is a hit at distance 0 even when moving away, and the normal then comes from
  // the shape, not from the motion: it is kLeft for both directions. With the centre inside the
  // box there is no such side to use, so the normal opposes the cast and the point is the centre
  // itself.
  const CircleCastCase cases[] = {
      {"box, head on", Kind::Box, {-2, 0}, 0.25f, kRight, 5, true, 1.25f, {-0.75f, 0}, {-0.5f, 0}, kLeft},
      {"box, grazing a corner",
       Kind::Box,
       {-2, 0.5f + graze},
       0.25f,
       kRight,
       5,
       true,
       1.5f + gx,
       {-0.5f + gx, 0.5f + graze},
       {-0.5f, 0.5f},
       {gx / 0.25f, graze / 0.25f}},
      {"box, passing a corner", Kind::Box, {-2, 0.751f}, 0.25f, kRight, 5, false, 0, {}, {}, {}},
      {"box, starting in touch",
       Kind::Box,
       {-0.6f, 0},
       0.25f,
       kRight,
       5,
       true,
       0,
       {-0.6f, 0},
       {-0.5f, 0},
       kLeft},
      {"box, starting in touch, moving away",
       Kind::Box,
       {-0.6f, 0},
       0.25f,
       kLeft,
       5,
       true,
       0,
       {-0.6f, 0},
       {-0.5f, 0},
       kLeft},
      {"box, starting inside", Kind::Box, {0, 0}, 0.25f, kUp, 5, true, 0, {0, 0}, {0, 0}, kDown},
      {"box, negative distance",
       Kind::Box,
       {2, 0},
       0.25f,
       kRight,
       -5,
       true,
       1.25f,
       {0.75f, 0},
       {0.5f, 0},
       kRight},
      {"box, too short", Kind::Box, {-2, 0}, 0.25f, kRight, 1.2f, false, 0, {}, {}, {}},
      {"box, zero distance apart", Kind::Box, {-2, 0}, 0.25f, kRight, 0, false, 0, {}, {}, {}},
      {"circle, head on",
       Kind::Circle,
       {-2, 0},
       0.25f,
       kRight,
       5,
       true,
       1.25f,
       {-0.75f, 0},
       {-0.5f, 0},
       kLeft},
      {"capsule, side",
       Kind::Capsule,
       {-2, 0},
       0.25f,
       kRight,
       5,
       true,
       1.25f,
       {-0.75f, 0},
       {-0.5f, 0},
       kLeft},
      {"capsule, cap", Kind::Capsule, {0, 3}, 0.25f, kDown, 5, true, 1.75f, {0, 1.25f}, {0, 1}, kUp},
      {"notch, small circle reaches the floor",
       Kind::Notch,
       {1.5f, 5},
       0.4f,
       kDown,
       10,
       true,
       3.6f,
       {1.5f, 1.4f},
       {1.5f, 1},
       kUp},
      {"notch, big circle rests on the arms",
       Kind::Notch,
       {1.5f, 5},
       0.6f,
       kDown,
       10,
       true,
       2 - arm,
       {1.5f, 3 + arm},
       {1, 3},
       {0.5f / 0.6f, arm / 0.6f}},
  };
  for (const CircleCastCase& c : cases) {
    SCOPED_TRACE(c.name);
    Object* o = Make(c.kind);
    const RaycastHit2D hit = Physics2D::CircleCast(c.origin, c.radius, c.direction, c.distance);
    ASSERT_EQ(bool(hit), c.hit);
    if (c.hit) {
      EXPECT_EQ(hit.gameObject(), o);
      EXPECT_NEAR(hit.distance, c.hitDistance, kEps);
      ExpectVec(hit.centroid, c.centroid, "centroid");
      // Radius 0.4 fits the gap and meets the floor at one point, so that case can be checked
      // exactly.
      if (c.kind != Kind::Notch || c.radius < 0.5f) {
        ExpectVec(hit.point, c.point, "point");
      }
      // The big circle rests on both arm corners at once: either one may be reported.
      const glm::vec2 normal =
          c.kind == Kind::Notch ? glm::vec2(std::abs(hit.normal.x), hit.normal.y) : hit.normal;
      // The left corner gives a normal with x = 0.5 / 0.6 and the right one the same with a minus
      // sign; taking the absolute value accepts either.
      ExpectVec(normal, c.normal, "normal");
      EXPECT_NEAR(glm::length(hit.normal), 1, kEps);
      if (c.distance != 0) {
        EXPECT_NEAR(hit.fraction, c.hitDistance / std::abs(c.distance), kEps);
      }
    }
    engine.world().DestroyImmediate(o);
  }
}

// Exact contact counts: at x = -1 a radius of 0.5 just reaches the side at -0.5, while gaps of
// 0.002 and 0.005 do not count. Corners are measured by true distance: from (0.9, 0.9) the corner
// is 0.4 * sqrt(2), about 0.566, away, so 0.5 misses although the bounding boxes overlap.
TEST_F(Physics2DTest, OverlapsCountTouchingButNotNearMisses) {
  const struct {
    const char* name;
    Kind kind;
    glm::vec2 point;
    float radius;
    bool overlap;
  } cases[] = {
      {"box, touching its side", Kind::Box, {-1, 0}, 0.5f, true},
      {"box, a hair away", Kind::Box, {-1.002f, 0}, 0.5f, false},
      {"box, a polygon skin away", Kind::Box, {-1.005f, 0}, 0.5f, false},
      {"box, near its corner", Kind::Box, {0.9f, 0.9f}, 0.5f, false},
      {"box, containing it", Kind::Box, {0, 0}, 5, true},
      {"box, point inside", Kind::Box, {0.1f, 0.1f}, 0, true},
      {"circle, touching", Kind::Circle, {0, 1}, 0.5f, true},
      {"circle, apart", Kind::Circle, {0, 1.01f}, 0.5f, false},
      {"capsule, at its cap", Kind::Capsule, {0, 1.2f}, 0.25f, true},
      {"capsule, beside its cap's corner", Kind::Capsule, {0.5f, 1.2f}, 0.1f, false},
      {"notch, circle in the gap", Kind::Notch, {1.5f, 2}, 0.45f, false},
      {"notch, circle wider than the gap", Kind::Notch, {1.5f, 2}, 0.55f, true},
      {"notch, point in the gap", Kind::Notch, {1.5f, 2}, 0, false},
      {"notch, point in an arm", Kind::Notch, {2.5f, 2.5f}, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Object* o = Make(c.kind);
    Collider2D* found = Physics2D::OverlapCircle(c.point, c.radius);
    EXPECT_EQ(found != nullptr, c.overlap);
    if (found) {
      EXPECT_EQ(found->gameObject(), o);
    }
    // A circle of radius 0 is a point, so the world's point query and the collider's own test must
    // give the same answer.
    if (c.radius == 0) {
      EXPECT_EQ(Physics2D::OverlapPoint(c.point) != nullptr, c.overlap);
      EXPECT_EQ(o->GetComponent<Collider2D>()->OverlapPoint(c.point), c.overlap);
    }
    engine.world().DestroyImmediate(o);
  }
}

TEST_F(Physics2DTest, CollidersFollowTheWholeWorldTransform) {
  // Parent at (10, 0) turned 90 degrees; the child at local (1, 0), scaled (2, 1), with a unit box
  // offset by (0.5, 0): in the world the box covers x 9.5..10.5, y 1..3.
  Object* parent = Object::Create("parent");
  parent->SetPosition({10, 0, 0});
  parent->SetEulerZ(90);
  Object* child = Object::Create("child", parent);
  child->SetLocalPosition({1, 0, 0});
  child->SetLocalScale({2, 1, 1});
  auto* box = child->AddComponent<BoxCollider2D>();
  box->SetOffset({0.5f, 0});
  // The new offset and transforms are not in the query world until this sync.
  Physics2D::SyncTransforms();
  // The child sits at world (10, 1), since the parent's turn maps local x to world y. The offset
  // 0.5 is doubled by the scale, which puts the centre at (10, 2); the doubled side now runs along
  // y. The probes sit just inside and just outside the resulting edges.
  EXPECT_TRUE(Physics2D::OverlapPoint({10, 2.9f}));
  EXPECT_TRUE(Physics2D::OverlapPoint({10.45f, 1.05f}));
  EXPECT_FALSE(Physics2D::OverlapPoint({10, 0.9f}));
  EXPECT_FALSE(Physics2D::OverlapPoint({10.6f, 2}));
  const Bounds2D b = box->bounds();
  ExpectVec(b.min, {9.5f, 1}, "min");
  ExpectVec(b.max, {10.5f, 3}, "max");

  // Mirroring the child puts the offset box on the other side of it.
  child->SetLocalScale({-2, 1, 1});
  Physics2D::SyncTransforms();
  // With scale -2 the offset becomes -1, so the centre moves to (10, 0) and the box covers y
  // -1..1. The ray from y = -5 therefore travels 4, and the normal must still point outwards
  // although mirroring reverses the winding.
  EXPECT_FALSE(Physics2D::OverlapPoint({10, 2.9f}));
  EXPECT_TRUE(Physics2D::OverlapPoint({10, -0.9f}));
  const RaycastHit2D hit = Physics2D::Raycast({10, -5}, kUp, 10);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.distance, 4, kEps);
  ExpectVec(hit.normal, kDown, "normal");

  // A move shows in the queries of the next frame, and at once in the collider's own test.
  parent->SetPosition({20, 0, 0});
  // No sync has run since the move, so this works from the current transform. The world queries
  // catch up in the engine step below.
  EXPECT_TRUE(box->OverlapPoint({20, -0.9f}));
  engine.Step(1.0f / 60);
  EXPECT_TRUE(Physics2D::OverlapPoint({20, -0.9f}));
  EXPECT_FALSE(Physics2D::OverlapPoint({10, -0.9f}));

  // A circle takes the larger scale; a scale of zero leaves nothing to hit.
  Object* c = Object::Create("circle");
  c->SetLocalScale({1, 3, 1});
  c->SetPosition({-10, 0, 0});
  c->AddComponent<CircleCollider2D>();
  Physics2D::SyncTransforms();
  // Scale (1, 3) makes the radius 0.5 * 3 = 1.5, which reaches x = -11.5. With the x scale it
  // would end at -10.5 and the probe at -11.4 would miss.
  EXPECT_TRUE(Physics2D::OverlapPoint({-11.4f, 0}));
  c->SetLocalScale({0, 0, 1});
  Physics2D::SyncTransforms();
  EXPECT_FALSE(Physics2D::OverlapPoint({-10, 0}));
  EXPECT_FALSE(Physics2D::Raycast({-12, 0}, kRight, 5));
}

TEST_F(Physics2DTest, RaycastAllIsOrderedAndQueriesSkipWhatIsOff) {
  LayerMask::SetLayerName(8, "Wall");
  const int wall = LayerMask::GetMask("Wall");
  // Registered out of distance order.
  Object* far = Make(Kind::Box, {6, 0}, 8);
  Object* near = Make(Kind::Circle, {2, 0}, 8);
  Object* mid = Make(Kind::Notch, {3.5f, -0.5f}, 8);
  Object* otherLayer = Make(Kind::Box, {1, 0}, 0);
  Object* disabled = Make(Kind::Box, {1.2f, 0}, 8);
  disabled->GetComponent<Collider2D>()->SetEnabled(false);
  Object* inactive = Make(Kind::Box, {1.4f, 0}, 8);
  inactive->SetActive(false);
  Object* ignored = Make(Kind::Box, {1.6f, 0}, 2);  // "Ignore Raycast"

  // The ray along y = 0 would also cross the box on layer 0, the disabled, the inactive and the
  // layer 2 box, so a count of 3 shows that the mask and both switches work. The notch is set 0.5
  // lower so that the ray passes below its gap and meets it at x = 3.5.
  const auto hits = Physics2D::RaycastAll({0, 0}, kRight, Physics2D::kInfinity, wall);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject(), near);
  EXPECT_EQ(hits[1].gameObject(), mid);
  EXPECT_EQ(hits[2].gameObject(), far);
  EXPECT_NEAR(hits[0].distance, 1.5f, kEps);
  EXPECT_NEAR(hits[1].distance, 3.5f, kEps);
  EXPECT_NEAR(hits[2].distance, 5.5f, kEps);

  EXPECT_EQ(Physics2D::Raycast({0, 0}, kRight).gameObject(), otherLayer);  // default layers skip layer 2
  EXPECT_EQ(Physics2D::Raycast({0, 0}, kRight, 10, Physics2D::IgnoreRaycastLayer).gameObject(), ignored);
  // The small circle covers x 1.35..1.45. Of the enabled boxes just the layer 0 one (0.5..1.5) and
  // the layer 2 one (1.1..2.1) reach it; the circle at 2 starts at 1.5.
  EXPECT_EQ(Physics2D::OverlapCircleAll({1.4f, 0}, 0.05f, Physics2D::AllLayers).size(), 2u);

  // Switching back on brings them back at once.
  disabled->GetComponent<Collider2D>()->SetEnabled(true);
  inactive->SetActive(true);
  EXPECT_EQ(Physics2D::OverlapCircleAll({1.4f, 0}, 0.05f, wall).size(), 2u);

  near->GetComponent<Collider2D>()->SetIsTrigger(true);
  Physics2D::queriesHitTriggers = false;
  // The start at 1.95 lies inside the trigger circle (1.5..2.5) but beyond the two boxes switched
  // back on, which end at 1.7 and 1.9. So the switch alone decides between the circle and the
  // notch behind it.
  EXPECT_EQ(Physics2D::Raycast({1.95f, 0}, kRight, 10, wall).gameObject(), mid);
  Physics2D::queriesHitTriggers = true;
  EXPECT_EQ(Physics2D::Raycast({1.95f, 0}, kRight, 10, wall).gameObject(), near);
  // Names outlive the Engine, so they are cleared for whichever test runs next.
  LayerMask::ResetLayerNames();
}

// A level's worth of pieces arrives at once, so the world builds its tree again whole; pieces
// that go, come and move after that are found as before.
TEST_F(Physics2DTest, QueriesFindEveryPieceAroundATreeBuiltAgain) {
  std::vector<Object*> grid;  // columns at x = 0, 2, ..., 10; rows at y = 0, 2, ..., 8
  // Filled row by row, so a piece is at grid[row * 6 + column]: 24 + column is the top row at y =
  // 8 and 18 + column the one below at y = 6.
  for (int row = 0; row < 5; ++row)
    for (int column = 0; column < 6; ++column) grid.push_back(Make(Kind::Box, {2.0f * column, 2.0f * row}));
  // Casts down from above everything placed here and returns the first object met in that column,
  // or null.
  auto topOf = [](int column) {
    const RaycastHit2D hit = Physics2D::Raycast({2.0f * column, 20}, kDown, 30);
    return hit ? hit.collider->gameObject() : nullptr;
  };
  for (int column = 0; column < 6; ++column) EXPECT_EQ(topOf(column), grid[24 + column]) << column;

  // These six pointers dangle from here on; the checks below use indices from the row underneath.
  for (int column = 0; column < 6; ++column) engine.world().DestroyImmediate(grid[24 + column]);
  std::vector<Object*> roof;
  // Columns 0, 2 and 4 get a circle, so the one over column 4 is roof[2].
  for (int column = 0; column < 6; column += 2) roof.push_back(Make(Kind::Circle, {2.0f * column, 12}));
  grid[18 + 1]->SetPosition({2, 14, 0});
  Physics2D::SyncTransforms();
  EXPECT_EQ(topOf(0), roof[0]);
  EXPECT_EQ(topOf(1), grid[18 + 1]) << "moved above the rest";
  EXPECT_EQ(topOf(3), grid[18 + 3]) << "the row below the one that went";
  EXPECT_EQ(topOf(4), roof[2]);
  EXPECT_EQ(Physics2D::OverlapPointAll({2, 6}).size(), 0u) << "the moved box left its place";
  EXPECT_EQ(Physics2D::RaycastAll({-5, 0}, kRight, 30).size(), 6u) << "the bottom row, whole";
}

TEST_F(Physics2DTest, TiesGoToTheColliderRegisteredFirst) {
  // Named for the order after re-enabling, not for the order of creation. The boxes cover y
  // 0.5..1.5 and -1.5..-0.5, so a circle of radius 0.5 moving along y = 0 just touches both.
  Object* second = Make(Kind::Box, {2, 1});
  Object* first = Make(Kind::Box, {2, -1});
  // Re-enabling moves a collider to the back of the order.
  second->GetComponent<Collider2D>()->SetEnabled(false);
  second->GetComponent<Collider2D>()->SetEnabled(true);
  // The boxes touch y = 0 from above and below, so each query meets both at once.
  const auto all = Physics2D::OverlapCircleAll({2, 0}, 0.5f);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->gameObject(), first);
  EXPECT_EQ(Physics2D::OverlapCircle({2, 0}, 0.5f)->gameObject(), first);
  EXPECT_EQ(Physics2D::CircleCast({-2, 0}, 0.5f, kRight, 10).gameObject(), first);
  const auto hits = Physics2D::CircleCastAll({-2, 0}, 0.5f, kRight, 10);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject(), first);
  // Equal distances show that this really is a tie, so the order above came from registration and
  // not from one box being nearer.
  EXPECT_NEAR(hits[0].distance, hits[1].distance, kEps);
}

TEST_F(Physics2DTest, HostileInputsFindNothingAndKeepRunning) {
  Make(Kind::Box);
  const float nan = std::nanf("");
  // NaN fails ordinary comparisons, so it can slip through range checks. Origin, direction,
  // distance and radius are tried one at a time, with the other arguments such that the query
  // would hit.
  EXPECT_FALSE(Physics2D::Raycast({nan, 0}, kRight, 10));
  EXPECT_FALSE(Physics2D::Raycast({-2, 0}, {nan, 0}, 10));
  EXPECT_FALSE(Physics2D::Raycast({-2, 0}, kRight, nan));
  EXPECT_FALSE(Physics2D::CircleCast({-2, 0}, nan, kRight, 10));
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, nan), nullptr);
  EXPECT_TRUE(Physics2D::CircleCast({-2, 0}, -1, kRight, 10));  // a negative radius is a ray

  Object* bad = Object::Create("bad");
  auto* poly = bad->AddComponent<PolygonCollider2D>();
  poly->SetPoints({{0, 0}, {1, 1}, {1, 0}, {0, 1}});  // crosses itself
  poly->SetPath(2, {{5, 5}, {5, 5}, {5, 5}});         // no area
  // Setting path 2 when just path 0 exists makes three paths, with an empty one in between.
  // Reading an index past the end gives an empty path too.
  EXPECT_EQ(poly->pathCount(), 3);
  EXPECT_EQ(poly->GetPath(1).size(), 0u);
  EXPECT_EQ(poly->GetPath(7).size(), 0u);
  bad->SetPosition({nan, 0, 0});
  Physics2D::SyncTransforms();
  // The box from Make() covers this point, so something is found; it must not be the collider with
  // the NaN position and degenerate paths.
  EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}, Physics2D::AllLayers) == bad->GetComponent<Collider2D>());
  // A whole step with the malformed collider still in the world has to finish as well.
  engine.Step(1.0f / 60);
}

}  // namespace
}  // namespace hh
