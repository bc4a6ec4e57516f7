#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/per_run.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace hh {

// A timed sequence owned by a component: wait, then act. It ends when its owner is destroyed
// or the owner's object is deactivated. Each wait hands the time it did not use to the next
// step, so chained waits never drift.
class Sequence : public Lifetime {
 public:
  Sequence& Wait(float gameSeconds);
  Sequence& WaitRealtime(float seconds);
  Sequence& WaitUntil(std::function<bool()> condition);
  Sequence& Then(std::function<void()> action);
  void Stop() { stopped_ = true; }
  bool finished() const { return stopped_ || next_ >= steps_.size(); }
  Component* owner() const { return owner_.get(); }

 private:
  friend class Sequences;
  enum class Kind { WaitGame, WaitReal, WaitUntil, Do };
  struct Step {
    Kind kind;
    float seconds = 0;
    std::function<bool()> condition;
    std::function<void()> action;
  };
  // Returns false once the sequence is over.
  bool Advance(float dt, float unscaledDt);
  bool OwnerGone() const;

  Handle<Component> owner_;
  std::string name_;  // set for Invoke, so calls can be cancelled by name
  bool endsOnDeactivate_ = true;
  unsigned ownerDeactivations_ = 0;
  bool repeating_ = false;
  float repeatRate_ = 0;
  std::vector<Step> steps_;
  size_t next_ = 0;
  float elapsed_ = 0;
  bool stopped_ = false;
};

// Runs every sequence once a frame, after the components' Update.
class Sequences {
 public:
  static Sequence& Start(Component* owner);
  static void StopAll(Component* owner);
  static void Update(float dt, float unscaledDt);
  static void Clear();
  static size_t count();

  // Timed calls by name, as the engine we mirror offers them. They survive deactivation,
  // like the engine's own, and end with the owner.
  static void Invoke(Component* owner, std::string name, float delay, std::function<void()> call);
  static void InvokeRepeating(Component* owner, std::string name, float delay, float rate,
                              std::function<void()> call);
  static void CancelInvoke(Component* owner);
  static void CancelInvoke(Component* owner, const std::string& name);
  static bool IsInvoking(Component* owner, const std::string& name);

  // Each run has its own.
  struct State {
    std::vector<std::unique_ptr<Sequence>> all;
  };

 private:
  static std::vector<std::unique_ptr<Sequence>>& All() { return PerRun<State>::get().all; }
};

inline Sequence& StartSequence(Component* owner) {
  return Sequences::Start(owner);
}

}  // namespace hh
