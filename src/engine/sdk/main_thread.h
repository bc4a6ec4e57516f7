#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <vector>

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
  // How many answers the last RunPending ran: a recorded session keeps it for each frame.
  static size_t ranLastTime();
  // A replay hands each frame the number its recording ran: the next RunPending waits (at most
  // `patience`) until that many are posted and runs those, and no more, so answers land on the
  // frames they did, whatever the threads' timing. Empty goes back to running what is there.
  static void Expect(std::optional<size_t> answers, std::chrono::milliseconds patience = std::chrono::seconds(10));
  // False when the last expected answers did not all come.
  static bool expectationMet();
  static void Drop();

  // A service marks work under way on another thread (BeginWork returns its id; EndWork after
  // posting its answer). With a settle time set, RunPending first waits for such work, each
  // piece at most that long after it began: a headless run then gets a quick answer on the
  // same frame every time, and a source that never answers holds it up once, never the game's
  // clock. Zero (the default, and the window's) never waits.
  static int BeginWork();
  static void EndWork(int id);
  static void SetSettleTime(std::chrono::milliseconds settle);

  // Each run has its own queue and expectations; the lock is the program's, since workers post
  // from their threads. Work posted after its run ended lands in the run that is current then,
  // where the next engine's start or end drops it.
  struct State {
    std::vector<std::function<void()>> pending;
    std::map<int, std::chrono::steady_clock::time_point> working;  // id -> when it began
    std::chrono::milliseconds settle{0};
    size_t ranLast = 0;
    std::optional<size_t> expected;
    std::chrono::milliseconds patience{0};
    bool expectationMet = true;
  };
  // Makes `state` current (nullptr: the program's own); returns the one it replaces.
  static State* Bind(State* state);
};

}  // namespace hh::sdk
