#pragma once

#include "engine/render/draw_list.h"
#include "engine/skeleton/skeleton_player.h"
#include "engine/ui/graphic.h"

namespace hh {

// A rig in the user interface (skin previews, room objects), drawn by its canvas with the rig's
// origin at the rect's pivot. It poses every frame with the unscaled clock, so previews keep
// moving while the game is paused. It lets pointers through to the button it decorates.
class SkeletonGraphic : public Graphic, public SkeletonPlayer {
 public:
  using SkeletonPlayer::Update;
  // The interface tint; SkeletonPlayer's own colour stays white here.
  using Graphic::color;

  SkeletonGraphic() { raycastTarget = false; }

  // Interface units (canvas pixels) per rig unit.
  float unitsPerRigUnit = 100;

  void Awake() override;
  void Update() override;
  // From the canvas: at the object's place in canvas space.
  void Draw(DrawList& list, float alpha) const override;
  // Anywhere: `transform` maps the graphic's own units (rig units times unitsPerRigUnit) into
  // the list's current units.
  void Draw(DrawList& list, const Affine2& transform, float alpha = 1) const;
};

}  // namespace hh
