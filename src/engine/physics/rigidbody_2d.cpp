/*
 * Holds the body's settings and reads or moves the object's own transform, with no second copy of
 * position or rotation. Changes that affect which colliders belong together or may touch only set
 * a flag in the current physics world, if there is one.
 */
#include "engine/physics/rigidbody_2d.h"

#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/object.h"

namespace hh {
namespace {
void BodiesChanged() {
  if (PhysicsSystem* s = PhysicsSystem::Current()) s->world().BodiesChanged();
}
}  // namespace

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  bodyType_ = type;
  // A disabled body has no say yet, so nothing is flagged; OnEnable does it once the body counts.
  if (isActiveAndEnabled()) BodiesChanged();
}

void Rigidbody2D::SetSimulated(bool simulated) {
  simulated_ = simulated;
  if (isActiveAndEnabled()) BodiesChanged();
}

glm::vec2 Rigidbody2D::worldCenterOfMass() const {
  return glm::vec2(gameObject()->TransformPoint(glm::vec3(centerOfMass_, 0.0f)));
}

glm::vec2 Rigidbody2D::position() const {
  return glm::vec2(gameObject()->position());
}
float Rigidbody2D::rotation() const {
  return gameObject()->eulerZ();
}

void Rigidbody2D::MovePosition(glm::vec2 position) {
  gameObject()->SetPosition(glm::vec3(position, gameObject()->position().z));
}

void Rigidbody2D::MoveRotation(float degrees) {
  gameObject()->SetEulerZ(degrees);
}

void Rigidbody2D::OnEnable() {
  BodiesChanged();
}
void Rigidbody2D::OnDisable() {
  BodiesChanged();
}

}  // namespace hh
