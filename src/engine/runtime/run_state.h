#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

namespace hh {

// One run of the game, and the owner of what a run has: the clock, timed sequences, the event
// bus, input, the screen size, the physics settings, the preference store and its data folder,
// the log switches, the adverts' stand-ins, the main thread's queue, the scenes (the list starts as
// the outer run's; the active one does not carry in), and what game modules keep
// for the run (`Local<T>`). The services keep their names (`Time::deltaTime()`,
// `PlayerPrefs::GetInt`) and read the current run's through one pointer (engine/base/per_run.h).
//
// Constructing one gives a whole fresh game and makes it current; ending it drops all of it and
// the run it replaced is current again, as it was (runs nest: a test's own run inside the one the
// test binary gives each test). A program that makes none, the window and the runner included,
// plays in the program's own run, which lives as long as the process.
//
// Templates registered during a run are the run's: the registry is put back as it was when the
// run began. Registries the program fills once (pictures, sounds, layer and sorting names, string
// tables) stay; docs/architecture.md lists both.
class RunState {
 public:
  RunState();
  ~RunState();
  RunState(const RunState&) = delete;
  RunState& operator=(const RunState&) = delete;

  // The innermost run, or the program's own.
  static RunState& Current();

  // A module's state for this run, made on first use and dropped when the run ends (before the
  // engine's services, so it may still write through the preference store).
  template <class T>
  T& Local() {
    static const size_t index = nextIndex_++;
    if (index >= locals_.size()) locals_.resize(index + 1);
    std::shared_ptr<void>& slot = locals_[index];
    if (!slot) {
      slot = std::make_shared<T>();
      made_.push_back(index);
    }
    return *static_cast<T*>(slot.get());
  }

 private:
  struct Program {};
  explicit RunState(Program);
  struct Services;

  std::unique_ptr<Services> services_;  // null for the program's own run: it reads the defaults
  RunState* outer_ = nullptr;
  std::vector<std::shared_ptr<void>> locals_;
  std::vector<size_t> made_;  // indexes of locals_, in the order they were made
  static inline std::atomic<size_t> nextIndex_{0};
};

}  // namespace hh
