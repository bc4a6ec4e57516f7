#pragma once

#include <utility>

#include "engine/scene/world.h"

namespace hh {

// One running game: its world and the frame loop over it. Creating one resets the current run's
// clock, sequences, bus and input (a level check plays each level in a fresh engine within one
// run); the rest of what a run has is the run's (engine/runtime/run_state.h).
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
    return world_.system<T>();
  }
  template <class T, class... Args>
  T* AddSystem(Args&&... args) {
    return world_.AddSystem<T>(std::forward<Args>(args)...);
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
  float fixedAccumulator_ = 0;
  int fixedStepsLastFrame_ = 0;
  bool quitRequested_ = false;
  Engine* previous_ = nullptr;
};

}  // namespace hh
