/*
 * Checks the overlap tests between a character's box and the shapes a level can place, and the box
 * a car sweeps on its drive. Expected results come from plain distances: two pieces meet when they
 * overlap or touch, or when the gap between them is no more than the margin. Rotation is in
 * degrees and turns a shape about its own position.
 */
#include "game/gameplay/draw/level_geometry.h"

#include <gtest/gtest.h>

namespace hh::game {
namespace {

// Leaves kind alone, so the box cases rely on a box being the default.
LevelShape Box(glm::vec2 position, glm::vec2 size, float rotation = 0) {
  LevelShape s;
  s.position = position;
  s.size = size;
  s.rotation = rotation;
  return s;
}

LevelShape Circle(glm::vec2 position, float radius) {
  LevelShape s;
  s.kind = LevelShape::Kind::Circle;
  s.position = position;
  s.radius = radius;
  return s;
}

// The points are relative to the position, so one outline can be moved by changing the position
// alone.
LevelShape Polygon(glm::vec2 position, std::vector<glm::vec2> points) {
  LevelShape s;
  s.kind = LevelShape::Kind::Polygon;
  s.position = position;
  s.points = std::move(points);
  return s;
}

TEST(LevelGeometryTest, ACharacterMeetsShapesTheWayTheirCollidersWould) {
  // The character's box spans x -0.4..0.4 and y -0.7..0.7.
  const LevelBox me = CharacterBox({0, 0});
  // A U open at the top, around the origin: its hollow holds the box without touching it.
  const LevelShape cup =
      Polygon({0, 0}, {{-2, -2}, {2, -2}, {2, 2}, {1, 2}, {1, -1}, {-1, -1}, {-1, 2}, {-2, 2}});
  // Some of the sums: a unit box at x 1 begins at 0.5, which is 0.1 from the character's edge at
  // 0.4. Turned by 45 degrees, the unit box at y 1.3 reaches down to about 0.59, below the top at
  // 0.7; unturned it stops at 0.8. The circle at (0.8, 1.1) is about 0.57 from the corner (0.4,
  // 0.7), so its edge is 0.07 away, inside a margin of 0.1. The cup's floor moves from y -1 to
  // -0.5, above the character's bottom at -0.7.
  struct Case {
    const char* what;
    LevelShape shape;
    float margin;
    bool meets;
  } cases[] = {
      {"box beside, a gap of 0.1", Box({1, 0}, {1, 1}), 0, false},
      {"the same gap within the margin", Box({1, 0}, {1, 1}), 0.15f, true},
      {"box over the edge", Box({0.8f, 0}, {1, 1}), 0, true},
      {"box around it", Box({0, 0}, {5, 5}), 0, true},
      {"box above, whose corner turns down into it", Box({0, 1.3f}, {1, 1}, 45), 0, true},
      {"the same box unturned", Box({0, 1.3f}, {1, 1}), 0, false},
      {"circle off the corner", Circle({0.8f, 1.1f}, 0.5f), 0, false},
      {"circle on the edge", Circle({0.8f, 0}, 0.5f), 0, true},
      {"circle within the margin of the corner", Circle({0.8f, 1.1f}, 0.5f), 0.1f, true},
      {"in the hollow of a concave outline", cup, 0, false},
      {"the same outline lowered onto it", Polygon({0, 0.5f}, cup.points), 0, true},
      {"a thin sliver crossing it, no corner inside", Box({0, 0}, {3, 0.05f}), 0, true},
  };
  for (const Case& c : cases) EXPECT_EQ(Overlaps(me, c.shape, c.margin), c.meets) << c.what;

  // Two half widths of 0.4 make exactly 0.8, so boxes that just touch count as meeting.
  EXPECT_TRUE(Overlaps(me, CharacterBox({0.8f, 0})));
  // The heights overlap here, as 1.39 is less than 1.4, but a gap of 0.01 is left sideways. One
  // free axis is enough to keep two boxes apart.
  EXPECT_FALSE(Overlaps(me, CharacterBox({0.81f, 1.39f})));
  EXPECT_TRUE(Overlaps(me, CharacterBox({0.81f, 1.39f}), 0.02f));
  // Corner to corner 0.1 apart both ways is 0.14 away, not 0.1.
  EXPECT_FALSE(Overlaps(me, CharacterBox({0.9f, 1.5f}), 0.12f));
  EXPECT_TRUE(Overlaps(me, CharacterBox({0.9f, 1.5f}), 0.15f));
}

TEST(LevelGeometryTest, ACarsRoadCoversBothEndsOfItsDrive) {
  LevelData::Car car;
  car.position = {-2, 1};
  car.targetPos = {2, 1};
  car.size = {1.6f, 0.9f};
  const LevelBox road = CarRoad(car);
  EXPECT_NEAR(road.center.x, 0, 1e-5);
  EXPECT_NEAR(road.center.y, 1, 1e-5);
  // Half the drive plus half the car's length: 2 + 0.8 = 2.8. Across the drive only the car's half
  // height of 0.45 counts.
  EXPECT_NEAR(road.half.x, 2.8f, 1e-5);
  EXPECT_NEAR(road.half.y, 0.45f, 1e-5);
  // A turned box's corners turn with it, about its own position.
  const glm::vec2 corner = ShapeOutline(Box({1, 0}, {2, 1}, 90))[0];
  // The first corner is the lower left one, (-1, -0.5) from the centre. A quarter turn against the
  // clock makes that (0.5, -1), and adding the position (1, 0) gives (1.5, -1).
  EXPECT_NEAR(corner.x, 1.5f, 1e-5);
  EXPECT_NEAR(corner.y, -1, 1e-5);
}

}  // namespace
}  // namespace hh::game
