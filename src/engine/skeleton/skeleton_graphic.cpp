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
  const glm::mat4 m = gameObject()->localToWorldMatrix();
  Draw(list, Affine2{m[0][0], m[0][1], m[1][0], m[1][1], m[3][0], m[3][1]}, alpha);
}

void SkeletonGraphic::Draw(DrawList& list, const Affine2& transform, float alpha) const {
  DrawSkeleton(list, transform * Affine2::Scale({unitsPerRigUnit, unitsPerRigUnit}),
               Color(color.r, color.g, color.b, alpha));
}

}  // namespace hh
