/*
 * Tests the parser that turns script text into steps, and the matching of trace records that until
 * steps rely on. Parsing gives either the full list of steps or nothing, with the line and a
 * description of the fault in the error. One test reads each kind of step once, one feeds in
 * single broken lines, and the last compares small patterns with records.
 */
#include "platform/headless/script.h"

#include <gtest/gtest.h>

#include <sstream>

namespace hh::platform {
namespace {

using nlohmann::json;

TEST(ScriptTest, ParsesEveryStepKind) {
  std::istringstream in(R"({"wait": 1.5}
// a comment
{"until": {"menu": "WinMenu"}, "timeout": 10}

{"down": [1, 2], "finger": 1}
{"move": [100, 200], "screen": true}
{"up": [1, 2]}
{"drag": [[0, 0], [1, 1], [2, 0]], "duration": 0.25}
{"tap": "WinMenu/NextBtn"}
{"key": "back"}
{"solve": true}
{"snapshot": "frame.png"}
{"ads": "nofill"}
{"mark": "text"}
)");
  ScriptError error{};
  auto steps = ParseScript(in, error);
  ASSERT_TRUE(steps) << error.what;
  // Fourteen lines give 12 steps, because the comment and the blank line are skipped.
  ASSERT_EQ(steps->size(), 12u);
  using K = ScriptStep::Kind;
  EXPECT_EQ((*steps)[0].kind, K::Wait);
  EXPECT_DOUBLE_EQ((*steps)[0].seconds, 1.5);
  EXPECT_EQ((*steps)[1].kind, K::Until);
  EXPECT_EQ((*steps)[1].line, 3);
  // The same field holds the length of a wait, the timeout of an until and the duration of a drag.
  EXPECT_DOUBLE_EQ((*steps)[1].seconds, 10);
  EXPECT_EQ((*steps)[2].finger, 1);
  EXPECT_TRUE((*steps)[3].screen);
  EXPECT_EQ((*steps)[5].points.size(), 3u);
  EXPECT_DOUBLE_EQ((*steps)[5].seconds, 0.25);
  EXPECT_EQ((*steps)[6].text, "WinMenu/NextBtn");
  EXPECT_EQ((*steps)[11].text, "text");
}

TEST(ScriptTest, MalformedLinesNameTheLineAndTheFault) {
  struct Case {
    const char* line;
    // A part of the message is enough. In the case with two commas the second one is the 12th
    // character, hence column 12. The finger 4294967296 is 2^32, which would turn into 0 if cut to
    // 32 bits, and 1e39 is above the largest float, about 3.4e38.
    const char* fault;
  } cases[] = {
      {"{\"wait\": ", "not valid JSON"},
      {"{\"wait\": 1,, }", "not valid JSON (syntax error while parsing object key"},
      {"{\"wait\": 1,, }", "at column 12"},
      {"[1, 2]", "must be a JSON object"},
      {"{}", "no action"},
      {"{\"wait\": -1}", "\"wait\" wants seconds"},
      {"{\"wait\": 1, \"mark\": \"x\"}", "one action"},
      {"{\"until\": {}}", "\"until\" wants an object"},
      {"{\"until\": {\"type\": \"x\"}, \"timeout\": \"soon\"}", "\"timeout\" wants seconds"},
      {"{\"down\": [1]}", "wants a point"},
      {"{\"drag\": [[0, 0]]}", "at least two points"},
      {"{\"drag\": [[0, 0], [1, \"a\"]]}", "point 1"},
      {"{\"tap\": \"\"}", "non-empty string"},
      {"{\"key\": \"home\"}", "knows \"back\" and the capture keys"},
      {"{\"ads\": \"maybe\"}", "\"fill\", \"nofill\", \"fail\" or \"slow\""},
      {"{\"solve\": 1}", "wants true"},
      {"{\"down\": [1, 2], \"finger\": 0.5}", "whole number"},
      // Numbers past what a frame counter, a float or a finger index can hold.
      {"{\"wait\": 1e300}", "\"wait\" wants seconds"},
      {"{\"until\": {\"type\": \"x\"}, \"timeout\": 1e300}", "\"timeout\" wants seconds"},
      {"{\"drag\": [[0, 0], [1, 1]], \"duration\": 1e20}", "\"duration\" wants seconds"},
      {"{\"down\": [1e300, 0]}", "wants a point"},
      {"{\"drag\": [[0, 0], [1, -1e39]]}", "point 1"},
      {"{\"down\": [1, 2], \"finger\": 4294967296}", "whole number"},
      {"{\"down\": [1, 2], \"finger\": -1}", "whole number"},
  };
  for (const Case& c : cases) {
    std::istringstream in(std::string("{\"wait\": 0}\n") + c.line + "\n{\"wait\": 0}\n");
    ScriptError error{};
    EXPECT_FALSE(ParseScript(in, error)) << c.line;
    EXPECT_EQ(error.line, 2) << c.line;
    EXPECT_NE(error.what.find(c.fault), std::string::npos) << c.line << " -> " << error.what;
  }
}

// Each key of the pattern must be in the record with a matching value, while further keys in the
// record, such as the time and frame, are ignored.
TEST(ScriptTest, TraceMatchingIsASubsetTest) {
  const json shown = {{"type", "menu"}, {"name", "WinMenu"}, {"op", "show"}, {"t", 1.0}, {"frame", 60}};
  const json hidden = {{"type", "menu"}, {"name", "WinMenu"}, {"op", "hide"}};
  const json analytics = {
      {"type", "analytics"}, {"name", "level_start"}, {"params", {{"level", 1}, {"current_gold", 0}}}};
  EXPECT_TRUE(TraceMatches({{"menu", "WinMenu"}}, shown));
  // The menu key is a short form that stands for a menu being shown, so a hide record with the
  // same name does not match.
  EXPECT_FALSE(TraceMatches({{"menu", "WinMenu"}}, hidden));
  EXPECT_FALSE(TraceMatches({{"menu", "LoseMenu"}}, shown));
  // Nested objects are compared in the same way: current_gold is in the record but not in the
  // pattern, and it still matches.
  EXPECT_TRUE(TraceMatches({{"type", "analytics"}, {"params", {{"level", 1}}}}, analytics));
  EXPECT_FALSE(TraceMatches({{"type", "analytics"}, {"params", {{"level", 2}}}}, analytics));
  EXPECT_FALSE(TraceMatches({{"missing", 1}}, analytics));
}

}  // namespace
}  // namespace hh::platform
