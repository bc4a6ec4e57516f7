/*
 * Makes level shapes from code and turns shapes into mesh outlines and colliders. Outlines and
 * colliders both stay in the shape's own space, because AddCollider puts position and rotation on
 * the object instead.
 */
#include "game/gameplay/draw/level_shapes.h"

#include <cmath>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/scene/object.h"

namespace hh::game {
namespace {

constexpr float kPi = 3.14159265358979f;

}  // namespace

LevelShape LevelShapes::Box(glm::vec2 position, glm::vec2 size) {
  // The kind is not set, so this relies on LevelShape starting out as a box.
  LevelShape s;
  s.position = position;
  s.size = size;
  return s;
}

LevelShape LevelShapes::Circle(glm::vec2 position, float radius) {
  LevelShape s;
  s.kind = LevelShape::Kind::Circle;
  s.position = position;
  s.radius = radius;
  return s;
}

// Ignores position and rotation, unlike ShapeOutline, which returns points in level coordinates.
std::vector<glm::vec2> LevelShapes::Outline(const LevelShape& s) {
  switch (s.kind) {
    case LevelShape::Kind::Box: {
      const glm::vec2 h = s.size * 0.5f;
      return {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    }
    case LevelShape::Kind::Circle: {
      std::vector<glm::vec2> out;
      // The points are 15 degrees apart, from 0 to 345; the first is not repeated to close the
      // outline.
      for (int i = 0; i < 24; ++i) {
        const float a = 2 * kPi * float(i) / 24;
        out.push_back({s.radius * std::cos(a), s.radius * std::sin(a)});
      }
      return out;
    }
    case LevelShape::Kind::Polygon:
      return s.points;
  }
  return {};
}

// Overwrites the object's local position, with z at 0, and its local turn about z. The collider
// gets only the size, radius or points, so applying the placement there too would count it twice.
Collider2D* LevelShapes::AddCollider(Object* o, const LevelShape& s) {
  o->SetLocalPosition({s.position, 0});
  o->SetLocalEulerZ(s.rotation);
  switch (s.kind) {
    case LevelShape::Kind::Box: {
      auto* c = o->AddComponent<BoxCollider2D>();
      c->SetSize(s.size);
      return c;
    }
    case LevelShape::Kind::Circle: {
      auto* c = o->AddComponent<CircleCollider2D>();
      c->SetRadius(s.radius);
      return c;
    }
    case LevelShape::Kind::Polygon: {
      auto* c = o->AddComponent<PolygonCollider2D>();
      c->SetPoints(s.points);
      return c;
    }
  }
  return nullptr;
}

}  // namespace hh::game
