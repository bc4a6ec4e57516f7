#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/draw_list.h"
#include "engine/render/picture_registry.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_data_asset.h"

namespace hh {

// What the world and the interface skeleton components share: the rig asset, the posed
// skeleton and the animation state that moves it.
class SkeletonPlayer {
 public:
  SkeletonDataAsset* skeletonDataAsset = nullptr;
  std::string initialSkinName;    // worn by Initialize; empty keeps the default skin
  std::string startingAnimation;  // played on track 0 by Initialize, when set
  bool startingLoop = true;
  // What a rig plays standing about, and how often it takes a new pose while it does and no
  // finger is down: a gentle sway reads the same at half the frame rate.
  static constexpr const char* kIdleAnimation = "idle";
  static constexpr int kIdleFramesPerSecond = 30;
  float timeScale = 1;
  Color color = Color::White();  // tints the whole rig

  // Builds the skeleton from skeletonDataAsset at its setup pose. Without `overwrite`, a rig
  // already built stays as it is. Listeners of the animation state survive a rebuild.
  void Initialize(bool overwrite);
  // Ends every track; the pose stays until the next update.
  void ClearState();
  bool valid() const { return valid_; }

  hh::Skeleton& skeleton() { return skeleton_; }
  const hh::Skeleton& skeleton() const { return skeleton_; }
  hh::AnimationState& AnimationState() { return state_; }

  // Moves the animations on by `delta` seconds (times timeScale) and poses the skeleton (only on
  // the idle beat while it idles untouched); Update(0) poses what was just set without letting
  // time pass. A player given its rig after
  // it was made initialises here.
  void Update(float delta);

  // Draws the slots back to front in skeleton units mapped by `transform`, tinted by `color`
  // and `tint`.
  void DrawSkeleton(DrawList& list, const Affine2& transform, Color tint = Color::White()) const;

 private:
  hh::Skeleton skeleton_;
  // Every track plays the idle animation, looping.
  bool Idling() const;

  hh::AnimationState state_;
  bool valid_ = false;
  int64_t idleBeat_ = -1;
  mutable std::vector<PictureRef> pictures_;  // per slot, what its attachment names
};

}  // namespace hh
