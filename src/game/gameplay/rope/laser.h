#pragma once

#include "engine/physics/physics_2d.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace hh {
class LineRenderer;
class Object;
}  // namespace hh

namespace hh::game::RopeRescue {

// A beam along the laser's own turn, stopped by the first thing in the way; a character it ends
// on dies.
class Laser : public Component {
 public:
  static constexpr float kFreeBeam = 15;

  Handle<Object> pointStart;
  Handle<LineRenderer> lineRenderer;
  int layerMaskBlockLaser = 0;
  Handle<Object> hitVfx;
  bool playSound = true;  // no effect

  virtual void HitActivation(const RaycastHit2D& hit);

  void Start() override;
  void Update() override;
};

}  // namespace hh::game::RopeRescue
