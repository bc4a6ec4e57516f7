#pragma once

#include "engine/render/draw_list.h"
#include "engine/scene/component.h"
#include "engine/skeleton/skeleton_player.h"

namespace hh {

// A rig in the user interface (skin previews, room objects). The interface draws it where its
// layout says with Draw; it poses every frame with the unscaled clock, so previews keep moving
// while the game is paused.
class SkeletonGraphic : public Component, public SkeletonPlayer {
 public:
  using SkeletonPlayer::Update;

  // How many interface units one rig unit takes, before the transform given to Draw.
  float unitsPerRigUnit = 100;

  void Awake() override;
  void Update() override;
  // `transform` maps the graphic's own units (rig units times unitsPerRigUnit) into the list's
  // current units.
  void Draw(DrawList& list, const Affine2& transform) const;
};

}  // namespace hh
