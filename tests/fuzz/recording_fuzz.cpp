#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_targets.h"
#include "platform/headless/recording_file.h"

namespace hh::fuzz {

// A recorded session (a bug report's recording.jsonl): what it accepts must be playable as the
// replay plays it: finite frames and positions, pointers the input takes, safe file names.
int Recording(const std::uint8_t* data, std::size_t size) {
  SetUp();
  std::string error;
  const auto r = platform::ParseRecording(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!r) {
    CheckOneLine(error);
    return 0;
  }
  long frames = 0;
  for (const platform::ScriptStep& s : r->steps) {
    if (s.kind != platform::ScriptStep::Kind::Frame || !(s.frameSeconds <= platform::kLongestFrame)) std::abort();
    frames += s.frameSeconds >= 0;
    for (const platform::RecordedInput& in : s.inputs) {
      if (in.kind != platform::RecordedInput::Kind::Pointer) continue;
      if (in.pointer.id < Pointer::kMouse || !std::isfinite(in.pointer.position.x) ||
          !std::isfinite(in.pointer.position.y)) {
        std::fprintf(stderr, "line %d: a pointer the input cannot take\n", s.line);
        std::abort();
      }
    }
  }
  if (frames != r->frames) std::abort();
  for (const auto& [name, bytes] : r->files)
    if (name.empty() || name.find('/') != std::string::npos || name == "..") std::abort();
  return 0;
}

}  // namespace hh::fuzz
