/*
 * Ties a skeleton player to the game loop: initialized on Awake, advanced by frame time, drawn
 * without extra transform.
 */
#include "engine/skeleton/skeleton_animation.h"

#include "engine/time/time.h"

namespace hh {

void SkeletonAnimation::Awake() {
  Initialize(false);
}

void SkeletonAnimation::Update() {
  Update(Time::deltaTime());
}

void SkeletonAnimation::Draw(DrawList& list, const RenderContext&) const {
  DrawSkeleton(list, Affine2{});
}

}  // namespace hh
