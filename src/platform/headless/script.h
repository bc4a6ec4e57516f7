#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/input/pointer.h"

namespace hh::platform {

// A recorded frame longer than this (seconds) is a stall the engine caps anyway.
constexpr double kLongestFrame = 10;

// What reached the game before a recorded frame, in its order.
struct RecordedInput {
  enum class Kind { Pointer, Key, Tap, Ads, Screen, Pause, Wall, Record };
  Kind kind;
  Pointer pointer;
  std::string text;         // key, tap path, ads mode
  int width = 0, height = 0;
  bool paused = false;
  int64_t wallMs = 0;       // milliseconds since 1970
  nlohmann::json record;    // a platform trace record to write again
};

// Longer steps than this are typos, and their frame count would not fit a counter.
constexpr double kLongestStep = 7 * 24 * 3600.0;
// Far off any screen, and well inside a float.
constexpr double kLargestCoordinate = 1e6;

// One line of a headless script.
struct ScriptStep {
  enum class Kind { Wait, Until, Down, Move, Up, Drag, Tap, Key, Solve, Snapshot, Ads, Mark, Frame };
  Kind kind;
  int line = 0;
  double seconds = 0;             // wait; until: timeout; drag: duration
  nlohmann::json pattern;         // until
  std::vector<glm::vec2> points;  // down/move/up: one point; drag: the polyline
  int finger = 0;
  bool screen = false;  // points are screen pixels, not world units
  std::string text;     // tap path, key name, snapshot file, ads mode, mark text
  // frame: a recorded frame's length (-1: none, the inputs only), the outside answers it ran,
  // and what reached the game before it.
  float frameSeconds = -1;
  size_t answers = 0;
  std::vector<RecordedInput> inputs;
};

struct ScriptError {
  int line;
  std::string what;
};

// Parses JSON Lines; blank lines and lines starting with // are skipped. Stops at the first
// bad line.
std::optional<std::vector<ScriptStep>> ParseScript(std::istream& in, ScriptError& error);
std::optional<ScriptStep> ParseStep(const std::string& text, int line, std::string& error);

// Does a trace record match an until pattern? Every key of the pattern must be in the record
// with an equal value (objects compared the same way, recursively). {"menu": NAME} is short
// for a menu being shown.
bool TraceMatches(const nlohmann::json& pattern, const nlohmann::json& record);

}  // namespace hh::platform
