/*
 * All the work happens in Awake, which reads the fields once, so they must be set before it runs.
 */
#include "game/toolkit/one_shot_setups.h"

#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"

namespace hh::game {

void TransformUpdater::Awake() {
  Object* self = gameObject();
  if (UpdateAsChild) {
    if (Object* made = Instantiate(prefab, self)) {
      made->SetLocalPosition({0, 0, 0});
      made->SetName(self->name());
    }
    hh::Destroy(this);
    return;
  }
  if (Object* made = Instantiate(prefab, self->parent())) {
    // The copy has the same parent as this object, so local values carry over unchanged.
    made->SetLocalPosition(self->localPosition());
    if (UpdateScale) made->SetLocalScale(self->localScale());
    made->SetSiblingIndex(self->GetSiblingIndex());
    made->SetName(self->name());
  }
  hh::Destroy(self);
}

void SetCenterOfMass::Awake() {
  if (!rigidbody) rigidbody = GetComponent<Rigidbody2D>();
  if (rigidbody && centerOfMass) {
    // The body takes its centre in local space: for an unrotated, unscaled body at (2, 0), a
    // marker at (3, 1) gives (1, 1).
    const glm::vec3 local = rigidbody->gameObject()->InverseTransformPoint(centerOfMass->position());
    rigidbody->SetCenterOfMass({local.x, local.y});
  }
  hh::Destroy(this);
}

void MeshRendererSortingLayer::Awake() {
  hh::Destroy(this);
}

}  // namespace hh::game
