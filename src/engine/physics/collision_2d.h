#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace hh {

class Collider2D;
class Object;
class Rigidbody2D;

struct ContactPoint2D {
  glm::vec2 point{0.0f};
  glm::vec2 normal{0.0f};  // unit, from the other collider towards this one
  float separation = 0;    // negative while overlapping
};

// What a collision message tells one side. Valid during the message only.
struct Collision2D {
  Collider2D* collider = nullptr;       // the other side's collider
  Collider2D* otherCollider = nullptr;  // this side's collider
  Rigidbody2D* rigidbody = nullptr;     // the other side's body, if any
  Rigidbody2D* otherRigidbody = nullptr;
  Object* gameObject = nullptr;          // the other side's object
  std::vector<ContactPoint2D> contacts;  // empty in an exit
  glm::vec2 relativeVelocity{0.0f};      // nothing is simulated: always zero
  int contactCount() const { return int(contacts.size()); }
};

}  // namespace hh
