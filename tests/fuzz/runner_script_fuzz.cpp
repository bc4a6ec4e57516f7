#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/fuzz_targets.h"
#include "platform/headless/script.h"

namespace hh::fuzz {

// A headless script; the steps it accepts are turned into frames, fingers and trace patterns as
// the runner does, so a step that parses can always be played.
int RunnerScript(const std::uint8_t* data, std::size_t size) {
  SetUp();
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  platform::ScriptError error{};
  auto steps = platform::ParseScript(in, error);
  if (!steps) {
    CheckOneLine(error.what);
    return 0;
  }
  const nlohmann::json record = {
      {"type", "menu"}, {"name", "WinMenu"}, {"op", "show"}, {"t", 1.0}, {"frame", 60}};
  for (const platform::ScriptStep& s : *steps) {
    if (!(s.seconds >= 0 && s.seconds <= platform::kLongestStep) || s.finger < 0 || s.finger > 9) {
      std::fprintf(stderr, "line %d: a step past what the runner can play\n", s.line);
      std::abort();
    }
    volatile long frames = long(std::ceil(s.seconds * 60.0 - 1e-6));
    (void)frames;
    for (glm::vec2 p : s.points)
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) std::abort();
    if (s.kind == platform::ScriptStep::Kind::Until) {
      platform::TraceMatches(s.pattern, record);
      if (!platform::TraceMatches(s.pattern, s.pattern)) {
        std::fprintf(stderr, "line %d: a pattern that does not match itself\n", s.line);
        std::abort();
      }
    }
  }
  return 0;
}

}  // namespace hh::fuzz
