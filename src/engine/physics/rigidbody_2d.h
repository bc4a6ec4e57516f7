#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace hh {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

// The body of an object's colliders (its own and those of children without a body of their own).
// Nothing is simulated: no gravity, no pushing. Objects move by their transform; the body decides
// which colliders touch: colliders of one body never touch each other, and two solid (non-trigger)
// colliders make collision contacts only when one of them has a body that is not Static.
class Rigidbody2D : public Component {
 public:
  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
  // A body that is not simulated takes its colliders out of contacts and queries.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool simulated);

  // In the body's local frame; world centre = the object's transform of it.
  glm::vec2 centerOfMass() const { return centerOfMass_; }
  void SetCenterOfMass(glm::vec2 local) { centerOfMass_ = local; }
  glm::vec2 worldCenterOfMass() const;

  glm::vec2 position() const;
  float rotation() const;  // degrees about the view axis
  // Moves the object; the next physics step sweeps the colliders along the way.
  void MovePosition(glm::vec2 position);
  void MoveRotation(float degrees);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  bool simulated_ = true;
  glm::vec2 centerOfMass_{0.0f};
};

}  // namespace hh
