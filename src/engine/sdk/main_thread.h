#pragma once

#include <chrono>
#include <functional>

namespace hh::sdk {

// Where the outside services hand their answers back. A service's worker thread posts here;
// the frame loop runs what was posted, in order, after the components' Update, so an answer
// may touch the scene freely. A game starting or going away drops what is still waiting.
class MainThread {
 public:
  // From any thread.
  static void Post(std::function<void()> work);
  // Runs what has been posted so far (the frame loop does this; tests may too).
  static void RunPending();
  static void Drop();

  // A service marks work under way on another thread (BeginWork returns its id; EndWork after
  // posting its answer). With a settle time set, RunPending first waits for such work, each
  // piece at most that long after it began: a headless run then gets a quick answer on the
  // same frame every time, and a source that never answers holds it up once, never the game's
  // clock. Zero (the default, and the window's) never waits.
  static int BeginWork();
  static void EndWork(int id);
  static void SetSettleTime(std::chrono::milliseconds settle);
};

}  // namespace hh::sdk
