#pragma once

#include "engine/render/renderer.h"
#include "engine/skeleton/skeleton_player.h"

namespace hh {

// A rig in the world: poses every frame with the game clock and draws in its object's units.
class SkeletonAnimation : public Renderer, public SkeletonPlayer {
 public:
  using SkeletonPlayer::Update;

  void Awake() override;
  void Update() override;
  void Draw(DrawList& list, const RenderContext& context) const override;
};

}  // namespace hh
