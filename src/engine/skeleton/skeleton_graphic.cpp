#include "engine/skeleton/skeleton_graphic.h"

#include "engine/time/time.h"

namespace hh {

void SkeletonGraphic::Awake() {
  Initialize(false);
}

void SkeletonGraphic::Update() {
  Update(Time::unscaledDeltaTime());
}

void SkeletonGraphic::Draw(DrawList& list, const Affine2& transform) const {
  DrawSkeleton(list, transform * Affine2::Scale({unitsPerRigUnit, unitsPerRigUnit}));
}

}  // namespace hh
