/*
 * Reads script lines and recorded frames into ScriptSteps, and decides whether a trace record fits
 * a pattern. ParseScript feeds each line that is not blank or a comment to ParseStep, which passes
 * frames on to ParseFrame and reads the rest as a single action with its options. ParseRecording
 * calls ParseStep too, so a change to it affects both scripts and recordings. The first fault ends
 * the parse with one reason, to which the caller adds the line. TraceMatches stands apart from the
 * parsing and works on JSON that is already read.
 */
#include "platform/headless/script.h"

#include <array>
#include <cmath>

#include "engine/base/log.h"
#include "engine/data/data_reader.h"

namespace hh::platform {
namespace {

using nlohmann::json;

// Points are checked as doubles: a float cannot hold 1e300, and converting it is undefined.
bool ReadPoint(const json& v, glm::vec2& out) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
  const double x = v[0].get<double>(), y = v[1].get<double>();
  // Written as "not within" rather than "beyond" so that a NaN, which fails every such comparison,
  // is refused as well.
  if (!(std::fabs(x) <= kLargestCoordinate && std::fabs(y) <= kLargestCoordinate)) return false;
  out = {float(x), float(y)};
  return true;
}

bool ReadSeconds(const json& v, double& out) {
  if (!v.is_number()) return false;
  // `out` is set before the range is checked, so after a false result it may hold a value out of
  // range. Callers drop the step then.
  out = v.get<double>();
  return out >= 0 && out <= kLongestStep;
}

// {"in": [[kind, ...], ...], "frame": seconds, "answers": n}: a frame of a recorded session.
bool ParseFrame(DataReader& reader, const json& j, ScriptStep& s) {
  s.kind = ScriptStep::Kind::Frame;
  return reader.Run([&] {
    const DataNode root(reader, j);
    root.Keys({"in", "frame", "answers"});
    // Without "frame" the field keeps its starting value, and the line stands for inputs alone.
    // ParseRecording's frame count depends on that difference.
    if (root.Has("frame")) s.frameSeconds = root.Need("frame").Float({0, kLongestFrame});
    s.answers = size_t(root.Int("answers", 0, 1'000'000, 0));
    if (!root.Has("in")) return;
    const DataNode in = root.Need("in");
    in.IsArray();
    for (size_t i = 0; i < in.size(); ++i) {
      const DataNode e = in[i];
      e.IsArray();
      if (e.size() == 0) return e.Fault("an input names its kind first");
      RecordedInput r{};
      // Enum gives the word's position in the list, which is cast straight to the kind. This list,
      // RecordedInput::Kind and `want` below must therefore keep the same order.
      r.kind = RecordedInput::Kind(
          e[0].Enum({"p", "key", "tap", "ads", "screen", "pause", "wall", "rec"}, 0));
      // Lengths include the kind itself: "p" has 5 entries, the kind, id, phase, x and y, and the
      // message takes one off to ask for 4 values. The check comes first because the cases below
      // index the entries without looking at the size.
      const size_t want[] = {5, 2, 2, 2, 3, 2, 2, 2};
      if (e.size() != want[size_t(r.kind)])
        return e.Fault("\"" + e[0].String() + "\" wants " + std::to_string(want[size_t(r.kind)] - 1) + " values");
      switch (r.kind) {
        case RecordedInput::Kind::Pointer:
          r.pointer.id = int(e[1].Int(Pointer::kMouse, 63));
          // The phase is recorded as its number, so renumbering TouchPhase would change what
          // existing recordings mean.
          r.pointer.phase = TouchPhase(e[2].Int(0, int(TouchPhase::Canceled)));
          r.pointer.position = {e[3].Float({-kLargestCoordinate, kLargestCoordinate}),
                                e[4].Float({-kLargestCoordinate, kLargestCoordinate})};
          break;
        case RecordedInput::Kind::Key:
          // The position found in one list picks the word from the other, so both must have the
          // same order.
          r.text = std::array<const char*, 4>{"back", "h", "d", "a"}[size_t(e[1].Enum({"back", "h", "d", "a"}, 0))];
          break;
        case RecordedInput::Kind::Tap:
          r.text = e[1].String();
          if (r.text.empty()) e[1].Fault("a tap names a control");
          break;
        case RecordedInput::Kind::Ads:
          // Called for its check alone; the step keeps the word, not the position.
          e[1].Enum({"fill", "nofill", "fail", "slow"}, 0);
          r.text = e[1].String();
          break;
        case RecordedInput::Kind::Screen:
          r.width = int(e[1].Int(1, 100000));
          r.height = int(e[2].Int(1, 100000));
          break;
        case RecordedInput::Kind::Pause:
          r.paused = e[1].Bool();
          break;
        case RecordedInput::Kind::Wall:
          r.wallMs = e[1].Int(0, 1LL << 50);
          break;
        case RecordedInput::Kind::Record:
          e[1].IsObject();
          // The object is kept whole, and what is in it is not checked here.
          r.record = e[1].value();
          break;
      }
      s.inputs.push_back(std::move(r));
    }
  });
}

}  // namespace

// The reason in `error` leaves out the line number, because ParseScript passes the number
// separately and ParseRecording puts it in front. Were it added here, it would appear twice.
std::optional<ScriptStep> ParseStep(const std::string& text, int line, std::string& error) {
  // The runner names the line; the reader adds where in it the text stops being JSON.
  DataReader reader("Script", "line " + std::to_string(line));
  std::optional<json> parsed = reader.Parse(text);
  if (!parsed) {
    const DataFault& fault = reader.faults().front();
    const size_t column = fault.where.find("column ");
    error = Debug::OneLine(fault.what + (column == std::string::npos ? "" : " at " + fault.where.substr(column)));
    return std::nullopt;
  }
  const json& j = *parsed;
  if (!j.is_object()) {
    error = "a step must be a JSON object";
    return std::nullopt;
  }
  ScriptStep s{};
  s.line = line;
  // Must come before the search for an action, as frames are not in that table. A line with both
  // "frame" and "wait" is therefore read as a frame.
  if (j.contains("frame") || j.contains("in")) {
    if (!ParseFrame(reader, j, s)) {
      const DataFault& fault = reader.faults().front();
      // The place and the field name come from the step: the reason stays one line.
      error = Debug::OneLine((fault.where.empty() ? "" : fault.where + ": ") + fault.what);
      return std::nullopt;
    }
    return s;
  }
  // The index found here is cast to ScriptStep::Kind, so a new action needs the same position in
  // both.
  static const char* kKinds[] = {"wait", "until", "down",  "move",     "up",  "drag",
                                 "tap",  "key",   "solve", "snapshot", "ads", "mark"};
  int found = -1;
  // Goes through all the names instead of stopping at the first, to catch a second action:
  // {"wait": 1, "tap": "x"} sets `found` to 0 and fails on reaching "tap".
  for (int k = 0; k < int(std::size(kKinds)); ++k)
    if (j.contains(kKinds[k])) {
      if (found >= 0) {
        error = std::string("a step has one action; this one has both \"") + kKinds[found] + "\" and \"" +
                kKinds[k] + "\"";
        return std::nullopt;
      }
      found = k;
    }
  if (found < 0) {
    error = "no action (wait, until, down, move, up, drag, tap, key, solve, snapshot, ads, mark)";
    return std::nullopt;
  }
  s.kind = ScriptStep::Kind(found);
  const json& v = j[kKinds[found]];
  // Read for every action, not just those with points. The range is checked as a double because a
  // large number such as 4294967296 could shrink into the range once converted to int. A value
  // written 2.0 is not an integer to the JSON library and is refused.
  if (j.contains("finger")) {
    if (!j["finger"].is_number_integer() || j["finger"].get<double>() < 0 || j["finger"].get<double>() > 9) {
      error = "\"finger\" must be a whole number from 0 to 9";
      return std::nullopt;
    }
    s.finger = j["finger"].get<int>();
  }
  if (j.contains("screen")) {
    if (!j["screen"].is_boolean()) {
      error = "\"screen\" must be true or false";
      return std::nullopt;
    }
    s.screen = j["screen"].get<bool>();
  }

  switch (s.kind) {
    case ScriptStep::Kind::Wait:
      if (!ReadSeconds(v, s.seconds)) {
        error = "\"wait\" wants seconds (a number from 0 to a week)";
        return std::nullopt;
      }
      break;
    case ScriptStep::Kind::Until:
      // An empty pattern would match any record that is an object, since TraceMatches would have
      // no key to refuse it by.
      if (!v.is_object() || v.empty()) {
        error = "\"until\" wants an object to match trace records against";
        return std::nullopt;
      }
      s.pattern = v;
      // The default, which stands unless "timeout" gives another value.
      s.seconds = 30;
      if (j.contains("timeout") && !ReadSeconds(j["timeout"], s.seconds)) {
        error = "\"timeout\" wants seconds (a number from 0 to a week)";
        return std::nullopt;
      }
      break;
    case ScriptStep::Kind::Down:
    case ScriptStep::Kind::Move:
    case ScriptStep::Kind::Up: {
      glm::vec2 p;
      if (!ReadPoint(v, p)) {
        error = std::string("\"") + kKinds[found] + "\" wants a point [x, y]";
        return std::nullopt;
      }
      s.points = {p};
      break;
    }
    case ScriptStep::Kind::Drag: {
      // Checks the number of points only; the loop below checks each one and names a bad one by
      // its index, counted from 0.
      if (!v.is_array() || v.size() < 2) {
        error = "\"drag\" wants a polyline of at least two points [[x, y], [x, y], ...]";
        return std::nullopt;
      }
      for (size_t i = 0; i < v.size(); ++i) {
        glm::vec2 p;
        if (!ReadPoint(v[i], p)) {
          error = "\"drag\" point " + std::to_string(i) + " is not [x, y]";
          return std::nullopt;
        }
        s.points.push_back(p);
      }
      // The default duration, replaced when the step gives its own.
      s.seconds = 0.5;
      if (j.contains("duration") && !ReadSeconds(j["duration"], s.seconds)) {
        error = "\"duration\" wants seconds (a number from 0 to a week)";
        return std::nullopt;
      }
      break;
    }
    case ScriptStep::Kind::Tap:
    case ScriptStep::Kind::Snapshot:
    case ScriptStep::Kind::Mark:
      if (!v.is_string() || v.get<std::string>().empty()) {
        error = std::string("\"") + kKinds[found] + "\" wants a non-empty string";
        return std::nullopt;
      }
      s.text = v.get<std::string>();
      break;
    case ScriptStep::Kind::Key:
      if (!v.is_string() || (v != "back" && v != "h" && v != "d" && v != "a")) {
        error = "\"key\" knows \"back\" and the capture keys \"h\", \"d\" and \"a\"";
        return std::nullopt;
      }
      s.text = v.get<std::string>();
      break;
    case ScriptStep::Kind::Ads:
      if (!v.is_string() || (v != "fill" && v != "nofill" && v != "fail" && v != "slow")) {
        error = "\"ads\" must be \"fill\", \"nofill\", \"fail\" or \"slow\"";
        return std::nullopt;
      }
      s.text = v.get<std::string>();
      break;
    case ScriptStep::Kind::Solve:
      // Compared as JSON, so neither 1 nor the string "true" will do.
      if (v != true) {
        error = "\"solve\" wants true";
        return std::nullopt;
      }
      break;
    case ScriptStep::Kind::Frame:
      break;  // read above
  }
  return s;
}

// One bad line discards the steps read before it. A script with no steps is not an error and gives
// an empty vector.
std::optional<std::vector<ScriptStep>> ParseScript(std::istream& in, ScriptError& error) {
  std::vector<ScriptStep> steps;
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    // Counted before blank and comment lines are skipped, so the number in an error is the line's
    // number in the file.
    ++line;
    const size_t start = text.find_first_not_of(" \t\r");
    // A comment must be the first thing on its line; "//" after a step is left in the text for the
    // JSON reader.
    if (start == std::string::npos || text.compare(start, 2, "//") == 0) continue;
    std::string what;
    auto step = ParseStep(text, line, what);
    if (!step) {
      error = {line, what};
      return std::nullopt;
    }
    steps.push_back(std::move(*step));
  }
  return steps;
}

// An object pattern asks only for its own keys, at every depth, and ignores others in the record:
// {"type": "menu"} matches {"type": "menu", "op": "show"}. Anything else must be equal as a whole,
// so the array [1] does not match [1, 2].
bool TraceMatches(const nlohmann::json& pattern, const nlohmann::json& record) {
  if (!pattern.is_object()) return pattern == record;
  if (!record.is_object()) return false;
  for (auto it = pattern.begin(); it != pattern.end(); ++it) {
    // A shorthand: {"menu": "pause"} matches {"type": "menu", "op": "show", "name": "pause"}. When
    // the record has a "menu" key of its own, the key is compared like any other.
    if (it.key() == "menu" && !record.contains("menu")) {
      if (record.value("type", "") != "menu" || record.value("op", "") != "show" ||
          record.value("name", json()) != it.value())
        return false;
      continue;
    }
    auto r = record.find(it.key());
    // A key the record lacks is a mismatch, even where the pattern's value is null.
    if (r == record.end() || !TraceMatches(it.value(), *r)) return false;
  }
  return true;
}

}  // namespace hh::platform
