#pragma once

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
};

}  // namespace hh::sdk
