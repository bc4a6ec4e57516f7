/*
 * Checks the rig reader from both sides, with texts it must refuse and texts it must accept. Rig
 * wraps bones and further sections around one fixed slot, so that a case in the table can differ
 * from a good rig by a single fault. The loop reads each case and compares the null result, the
 * returned error and the log. Two more tests cover a path that cannot be read and a good rig whose
 * durations are worked out from its keys.
 */
#include "engine/skeleton/skeleton_json.h"

#include <gtest/gtest.h>

#include "engine/skeleton/skeleton_fixture.h"

namespace hh {
namespace {

using test::LogCapture;

// A rig with one slot "s" on the root, to which each case adds or breaks one thing.
std::string Rig(const std::string& bones, const std::string& rest) {
  // The second argument is pasted straight after the slots array, so it must be empty or begin
  // with a comma.
  return R"({"bones": )" + bones + R"(, "slots": [{"name": "s", "bone": "root"}])" + rest + "}";
}
// The parent comes before its child, as the reader demands, which gives root index 0 and "a" index
// 1.
const std::string kBones = R"([{"name": "root"}, {"name": "a", "parent": "root"}])";

TEST(SkeletonJson, BadRigsAreRefusedWithOneMessageNamingFileAndPlace) {
  struct Case {
    std::string text;
    // The colon and space at the end pin the end of the pointer: "/skins/red/s/x: " does not match
    // a message about "/skins/red/s/x/shapes/0: ".
    std::string place;  // must appear in the message: a JSON pointer, or the line and column
    // Words that tell this fault from another one at the same place.
    std::string what;
  };
  const Case cases[] = {
      {"{\"bones\": [\n  {\"name\": \"root\"},,\n]}", "line 2, column", "not valid JSON"},
      {R"({"slots": []})", ": /: ", "missing \"bones\""},
      {Rig(R"([{"name": "root"}, {"name": "b", "parent": "c"}, {"name": "c", "parent": "root"}])", ""),
       "/bones/1/parent: ", "parents come first"},
      {Rig(R"([{"name": "root"}, {"name": "root", "parent": "root"}])", ""),
       "/bones/1/name: ", "defined twice"},
      {Rig(R"([{"name": "root", "x": "left"}])", ""), "/bones/0/x: ", "expected a number"},
      {R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "hip"}]})",
       "/slots/0/bone: ", "no bone \"hip\""},
      {R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "color": "#12345"}]})",
       "/slots/0/color: ", "#rrggbb"},
      {R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "attachment": "x"}]})",
       "/slots/0/attachment: ", "no skin has an attachment \"x\""},
      {Rig(kBones, R"(, "skins": {"red": {"tail": {"x": {"picture": "P"}}}})"),
       "/skins/red/tail: ", "no slot \"tail\""},
      {Rig(kBones, R"(, "skins": {"red": {"s": {"x": {"y": 1}}}})"),
       "/skins/red/s/x: ", "\"picture\" or \"shapes\""},
      {Rig(kBones, R"(, "skins": {"red": {"s": {"x": {"shapes": [{"circle": [0, 0]}]}}}})"),
       "/skins/red/s/x/shapes/0/circle: ", "array of 3 numbers"},
      {Rig(kBones, R"(, "skins": {"red": {"s": {"x": {"shapes": [{"circle": [0, 0, 1]}]}}}})"),
       "/skins/red/s/x/shapes/0: ", "\"fill\" or \"stroke\""},
      {Rig(kBones,
           R"(, "skins": {"red": {"s": {"x": {"shapes": [{"path": "M 0 0 T 1 1", "fill": "#fff"}]}}}})"),
       "/skins/red/s/x/shapes/0/path: ", "unknown command 'T'"},
      {Rig(kBones, R"(, "animations": {"go": {"bones": {"a": {"rotate": [{"time": 1}, {"time": 0.5}]}}}})"),
       "/animations/go/bones/a/rotate/1/time: ", "time order"},
      {Rig(kBones, R"(, "animations": {"go": {"bones": {"a": {"spin": []}}}})"),
       "/animations/go/bones/a/spin: ", "unknown bone timeline"},
      {Rig(kBones, R"(, "animations": {"go": {"bones": {"zz": {"rotate": []}}}})"),
       "/animations/go/bones/zz: ", "no bone \"zz\""},
      {Rig(kBones, R"(, "animations": {"go": {"slots": {"s": {"attachment": [{"time": 0, "name": "q"}]}}}})"),
       "/animations/go/slots/s/attachment/0/name: ", "no skin has an attachment \"q\""},
      {Rig(kBones, R"(, "animations": {"go": {"events": [{"time": 0.2}]}})"),
       "/animations/go/events/0: ", "missing \"name\""},
      {Rig(kBones, R"(, "animations": {"go": {"duration": 0.1, "events": [{"time": 0.2, "name": "walk"}]}})"),
       "/animations/go/duration: ", "shorter than the last key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A new capture for each case, so the count below belongs to that case alone.
    LogCapture log;
    std::string error;
    // The rig's name and its path are passed separately, and it is the path that the message must
    // open with.
    EXPECT_EQ(SkeletonJson::Read(c.text, "bad", "assets/rigs/bad.json", &error), nullptr);
    EXPECT_NE(error.find("Rig: assets/rigs/bad.json: "), std::string::npos) << error;
    EXPECT_NE(error.find(c.place), std::string::npos) << error;
    EXPECT_NE(error.find(c.what), std::string::npos) << error;
    // Stops here on a wrong count, because the next line reads the first entry.
    ASSERT_EQ(log.lines.size(), 1u);
    // The caller and the log get the very same text, so neither may be reworded alone.
    EXPECT_EQ(log.lines[0], error);
  }
}

TEST(SkeletonJson, AMissingFileSaysSo) {
  // Its lines are not checked; it keeps the expected message off stderr.
  LogCapture log;
  std::string error;
  EXPECT_EQ(SkeletonJson::ReadFile("/nonexistent/rigs/ghost.json", &error), nullptr);
  // Compared whole, as there is no place inside the file to name.
  EXPECT_EQ(error, "Rig: /nonexistent/rigs/ghost.json: cannot be read");
}

TEST(SkeletonJson, AGoodRigKeepsItsOrderAndWorksOutDurations) {
  // The first rotate key gives no angle, which the reader accepts. "go" states no duration, and
  // "still" has no keys at all.
  const auto d = SkeletonJson::Read(Rig(kBones, R"(, "animations": {
      "go": {"bones": {"a": {"rotate": [{"time": 0}, {"time": 0.4, "angle": 10, "curve": "smooth"}]}},
             "events": [{"time": 0.6, "name": "walk", "int": 3, "string": "left"}]},
      "still": {}})"),
                                    "good", "good.json");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->FindBone("a"), 1);
  // The text has no skins section, yet a default skin must exist.
  EXPECT_NE(d->defaultSkin(), nullptr);
  const Animation* go = d->FindAnimation("go");
  ASSERT_TRUE(go);
  // The last bone key is at 0.4 and the event at 0.6, so the later of the two sets the length;
  // events count as well as bone keys.
  EXPECT_FLOAT_EQ(go->duration, 0.6f);
  ASSERT_EQ(go->events.size(), 1u);
  EXPECT_EQ(go->events[0].intValue, 3);
  EXPECT_EQ(go->events[0].stringValue, "left");
  // With no keys to measure, the duration is zero and the animation is still found by name.
  EXPECT_EQ(d->FindAnimation("still")->duration, 0);
}

}  // namespace
}  // namespace hh
