#pragma once

#include <functional>
#include <string>

namespace hh::sdk {

// "Report a problem": the platform writes a bug report of the session being played (its
// recording, trace, last log lines and a snapshot). The game only asks; where the report goes
// is the platform's to say, on the terminal, so the game's own screen is the same in a replay.
class ProblemReport {
 public:
  // True when a report was written (or, in a replay, would have been).
  static bool Write();
  static bool available();
  static void SetWriter(std::function<bool()> writer);
};

}  // namespace hh::sdk
