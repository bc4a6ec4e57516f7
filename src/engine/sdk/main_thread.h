#pragma once

#include <functional>

namespace hh::sdk {

// Where the outside services hand their answers back. A service's worker thread posts here;
// the frame loop runs what was posted, in order, after the components' Update, so an answer
// may touch the scene freely. Work posted while no game runs waits for the next frame of one;
// a game going away drops what is still waiting.
class MainThread {
 public:
  // From any thread.
  static void Post(std::function<void()> work);
  // From the main thread: makes sure the running game's frame loop delivers posted work.
  static void Attach();
  // Runs what has been posted so far (the frame loop does this; tests may too).
  static void RunPending();
};

}  // namespace hh::sdk
