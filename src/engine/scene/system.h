#pragma once

namespace hh {

// An engine module with work in the frame: physics steps, tweens, audio fades. The world owns
// its systems, so a module below the frame loop finds its own without knowing the loop.
class System {
 public:
  virtual ~System() = default;
  virtual void FixedStep(float /*dt*/) {}
  virtual void Update(float /*dt*/, float /*unscaledDt*/) {}
  virtual void LateUpdate() {}
  // The engine is going away: its objects are torn down next, and no messages should fly.
  virtual void Shutdown() {}
};

}  // namespace hh
