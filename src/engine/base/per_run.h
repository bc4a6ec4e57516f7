#pragma once

namespace hh {

// State a service keeps for one run, read through one pointer: the current run's (a `RunState`,
// engine/runtime/run_state.h, binds a fresh one for its life), or with no run the program's own,
// which a tool that makes no run plays in. The pointer is never null, so a read is one load.
template <class State>
class PerRun {
 public:
  static State& get() { return *current_; }
  // Makes `state` the current one (nullptr: the program's own) and returns the one it replaces,
  // for the run's end to put back.
  static State* Bind(State* state) {
    State* previous = current_;
    current_ = state ? state : &program_;
    return previous;
  }

 private:
  static inline State program_{};
  static inline State* current_ = &program_;
};

// A public field of a per-run state under the name the engine's callers know
// (`Physics2D::queriesHitTriggers = false`), read and written in the current run.
template <class State, class T, T State::*Field>
class PerRunField {
 public:
  operator T() const { return PerRun<State>::get().*Field; }
  PerRunField& operator=(T value) {
    PerRun<State>::get().*Field = value;
    return *this;
  }
};

}  // namespace hh
