#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/convex_piece.h"
#include "engine/scene/component.h"

namespace hh {

class PhysicsSystem;
class Rigidbody2D;
struct ColliderProxy;

// World-space axis-aligned box of a collider.
struct Bounds2D {
  glm::vec2 min{0.0f}, max{0.0f};
  glm::vec2 center() const { return (min + max) * 0.5f; }
  glm::vec2 size() const { return max - min; }
};

// Base of the 2D colliders. A collider follows its object's world position, rotation and scale,
// takes the object's layer and tag, and takes part in queries and contacts while it is enabled
// on an active object. Its Rigidbody2D is the one on its object or nearest ancestor, if any.
class Collider2D : public Component {
 public:
  ~Collider2D() override;

  glm::vec2 offset() const { return offset_; }
  void SetOffset(glm::vec2 offset);
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }
  int layer() const;

  Rigidbody2D* attachedRigidbody() const;
  // Whether the collider, where its object stands now, covers the point (edges count).
  bool OverlapPoint(glm::vec2 point);
  // The world box where its object stands now; empty at the object's position while disabled.
  Bounds2D bounds();
  // Whether a trigger or collision contact with `other` is under way.
  bool IsTouching(const Collider2D& other) const;

 protected:
  Collider2D();
  void OnEnable() override;
  void OnDisable() override;

  // Geometry changed: rebuilt at the next sync.
  void MarkShapeDirty();
  // The convex pieces for a linear map `k` (the object's scale and shear, rotation removed):
  // each point p of the collider's own outline lands at k * (p + offset).
  virtual void BuildPieces(const glm::mat2& k, std::vector<ConvexPiece>& out) const = 0;

 private:
  friend class PhysicsWorld;

  glm::vec2 offset_{0.0f};
  bool isTrigger_ = false;
  std::unique_ptr<ColliderProxy> proxy_;  // Box2D side, while registered
  PhysicsSystem* system_ = nullptr;
};

}  // namespace hh
