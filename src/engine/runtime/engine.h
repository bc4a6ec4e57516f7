#pragma once

#include <memory>
#include <vector>

#include "engine/scene/world.h"

namespace hh {

// An engine module with work in the frame: physics steps, tweens, audio fades.
class System {
 public:
  virtual ~System() = default;
  virtual void FixedStep(float /*dt*/) {}
  virtual void Update(float /*dt*/, float /*unscaledDt*/) {}
  virtual void LateUpdate() {}
  // The engine is going away: its objects are torn down next, and no messages should fly.
  virtual void Shutdown() {}
};

// One running game: its world and the frame loop over it. Creating one resets the engine's
// process-wide state (clock, sequences, registries stay), so each test starts clean.
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* CurrentOrNull();

  World& world() { return world_; }
  template <class T>
  T* system() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }
  template <class T, class... Args>
  T* AddSystem(Args&&... args) {
    systems_.push_back(std::make_unique<T>(std::forward<Args>(args)...));
    return static_cast<T*>(systems_.back().get());
  }

  // One frame of `realDt` seconds: fixed steps, Start, Update, sequences, systems,
  // LateUpdate, destroys, then a pending scene load.
  void Step(float realDt);
  // Runs frames of 1/60 s until `seconds` of game time have passed.
  void Run(float seconds, float frameDt = 1.0f / 60.0f);

  int fixedStepsLastFrame() const { return fixedStepsLastFrame_; }

  // The game asks to end; the platform's loop stops after the current frame.
  void Quit();
  bool quitRequested() const { return quitRequested_; }

  // A slow frame runs at most this many physics steps; the rest of its time is dropped.
  static constexpr int kMaxFixedStepsPerFrame = 5;

 private:
  World world_;
  std::vector<std::unique_ptr<System>> systems_;
  float fixedAccumulator_ = 0;
  int fixedStepsLastFrame_ = 0;
  bool quitRequested_ = false;
  Engine* previous_ = nullptr;
};

}  // namespace hh
