/*
 * Poses and draws a rig as an interface element, leaving the work to SkeletonPlayer.
 */
#include "engine/skeleton/skeleton_graphic.h"

#include "engine/scene/object.h"
#include "engine/time/time.h"

namespace hh {

void SkeletonGraphic::Awake() {
  Initialize(false);
}

void SkeletonGraphic::Update() {
  Update(Time::unscaledDeltaTime());
}

void SkeletonGraphic::Draw(DrawList& list, float alpha) const {
  Draw(list, Affine2::FromMatrix(gameObject()->localToWorldMatrix()), alpha);
}

void SkeletonGraphic::Draw(DrawList& list, const Affine2& transform, float alpha) const {
  // The scale is applied before the transform: at 100 units per rig unit, a rig point at x 2
  // becomes 200 in the graphic's own units.
  DrawSkeleton(list, transform * Affine2::Scale({unitsPerRigUnit, unitsPerRigUnit}),
               Color(color.r, color.g, color.b, alpha));
}

}  // namespace hh
