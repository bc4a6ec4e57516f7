#pragma once

namespace hh {

// The one owner of per-run state: the clock, input, screen size, the physics query flags, the
// event bus, timed sequences, the preference store and its data folder, the log switches, the
// adverts' stand-ins, and what game modules register (the settings cache). What an engine owns
// outright (singletons, `World::Local` state) goes with its world. A
// RunState resets all of it when it starts and again when it ends, so a second run in one process
// (a test after a test, a level check after a level check) starts clean. Templates registered
// during a run (or an engine's life) are the run's: the registry is put back as it was when the
// run began. Registries the program fills before its first run (pictures, sounds, layer and
// sorting names, string tables) stay; docs/architecture.md lists both.
class RunState {
 public:
  RunState();
  ~RunState();
  RunState(const RunState&) = delete;
  RunState& operator=(const RunState&) = delete;

  // A module with per-run state of its own registers how to reset it, once (the same function
  // twice is kept once).
  static void OnReset(void (*reset)());
  // Resets everything now.
  static void ResetAll();
};

}  // namespace hh
