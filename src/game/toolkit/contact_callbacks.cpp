/*
 * Forwards physics contacts to listeners together with this object, after asking whether the other
 * side is hidden. Triggers ask on enter, stay and exit, collisions on enter alone. Each relay
 * looks for its own kind on the other side, so a Viewless TriggerCallback2D does not hide an
 * object from a CollisionCallback2D.
 */
#include "game/toolkit/contact_callbacks.h"

#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/scene/object.h"

namespace hh::game {
namespace {

template <class Relay>
bool Hidden(const Object* other) {
  // Only the nearest relay counts: a visible one on a child outweighs a Viewless one on its
  // parent. With no object or no relay, the contact is reported.
  const Relay* relay = other ? other->GetComponentInParent<Relay>() : nullptr;
  return relay && relay->Viewless;
}

}  // namespace

void TriggerCallback2D::OnTriggerEnter2D(Collider2D& other) {
  if (!Hidden<TriggerCallback2D>(other.gameObject())) onTriggerEnter.Invoke(gameObject(), other);
}

void TriggerCallback2D::OnTriggerStay2D(Collider2D& other) {
  if (!Hidden<TriggerCallback2D>(other.gameObject())) onTriggerStay.Invoke(gameObject(), other);
}

void TriggerCallback2D::OnTriggerExit2D(Collider2D& other) {
  if (!Hidden<TriggerCallback2D>(other.gameObject())) onTriggerExit.Invoke(gameObject(), other);
}

void CollisionCallback2D::OnCollisionEnter2D(const Collision2D& collision) {
  const Object* other = collision.collider ? collision.collider->gameObject() : collision.gameObject;
  if (!Hidden<CollisionCallback2D>(other)) onCollisionEnter.Invoke(gameObject(), collision);
}

void CollisionCallback2D::OnCollisionStay2D(const Collision2D& collision) {
  onCollisionStay.Invoke(gameObject(), collision);
}

void CollisionCallback2D::OnCollisionExit2D(const Collision2D& collision) {
  onCollisionExit.Invoke(gameObject(), collision);
}

}  // namespace hh::game
