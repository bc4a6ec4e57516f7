#pragma once

#include <memory>

#include "engine/scene/system.h"

namespace hh {

class PhysicsWorld;

// Runs the contact update in every fixed step, after the components' FixedUpdate, and delivers
// the trigger and collision messages once the step's pairs are known. Made on first use.
class PhysicsSystem : public System {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;

  // The current world's physics, added to it on first use; nullptr without a world.
  static PhysicsSystem* Current();

  void FixedStep(float dt) override;
  void Shutdown() override;

  PhysicsWorld& world() { return *world_; }

 private:
  std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace hh
