/*
 * Ties a collider component to the physics world: enabling registers it, disabling unregisters it,
 * and the geometry queries work through its proxy in between. Setters only mark the shape dirty;
 * OverlapPoint and bounds sync this one collider before reading, so they see where its object
 * stands now.
 */
#include "engine/physics/collider_2d.h"

#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/object.h"

namespace hh {

Collider2D::Collider2D() = default;

Collider2D::~Collider2D() {
  // Torn down without OnDisable (a detached template tree never registered; this is a safety net).
  if (system_ && proxy_) system_->world().Unregister(this);
}

void Collider2D::SetOffset(glm::vec2 offset) {
  offset_ = offset;
  MarkShapeDirty();
}

int Collider2D::layer() const {
  return gameObject()->layer();
}

void Collider2D::OnEnable() {
  // The system is remembered so that OnDisable unregisters from the same world, even if another
  // system is current by then.
  system_ = PhysicsSystem::Current();
  if (system_) system_->world().Register(this);
}

void Collider2D::OnDisable() {
  if (system_) system_->world().Unregister(this);
  system_ = nullptr;
}

void Collider2D::MarkShapeDirty() {
  if (system_) system_->world().MarkShapeDirty(this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // While registered, the body comes from the proxy; otherwise it is searched for on the object
  // and its ancestors.
  if (proxy_) return proxy_->body.get();
  return gameObject() ? gameObject()->GetComponentInParent<Rigidbody2D>() : nullptr;
}

bool Collider2D::OverlapPoint(glm::vec2 point) {
  if (!system_ || !proxy_) return false;
  system_->world().SyncOne(this);
  for (const ProxyPiece& piece : proxy_->pieces)
    if (PhysicsWorld::PointInside(piece, proxy_->xf, {point.x, point.y})) return true;
  return false;
}

Bounds2D Collider2D::bounds() {
  if (!system_ || !proxy_) {
    const glm::vec2 p = gameObject() ? glm::vec2(gameObject()->position()) : glm::vec2(0.0f);
    return {p, p};
  }
  system_->world().SyncOne(this);
  return {{proxy_->aabb.lowerBound.x, proxy_->aabb.lowerBound.y},
          {proxy_->aabb.upperBound.x, proxy_->aabb.upperBound.y}};
}

// Answers from the contact list that the last step left, without a sync, so a move made since then
// does not show.
bool Collider2D::IsTouching(const Collider2D& other) const {
  return system_ && system_->world().IsTouching(*this, other);
}

}  // namespace hh
