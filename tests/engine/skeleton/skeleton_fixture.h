/*
 * Shared pieces for the skeleton tests: a log catcher, and a small rig kept as JSON text that
 * TestRig parses anew on each call. LogCapture installs itself as the trace sink and puts the
 * earlier sink back when it is destroyed, so nested captures must end in the reverse of the order
 * they began. The tests work out their numbers from the rig's keys, so a changed key means changed
 * expectations.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/skeleton/skeleton_json.h"
#include "engine/trace/trace.h"

namespace hh::test {

// Collects warnings and errors while it lives, and keeps them off stderr.
class LogCapture : public trace::Sink {
 public:
  LogCapture() {
    // Read before installing, or the capture would remember itself and restore a dead sink.
    previous_ = trace::Installed();
    trace::Install(this);
    Debug::SetStderrEcho(false);
  }
  ~LogCapture() override {
    trace::Install(previous_);
    Debug::SetStderrEcho(true);
  }
  void Write(const nlohmann::json& r) override {
    // Takes records of type "log" that carry a level and drops the rest. Nothing is passed on to
    // the previous sink.
    if (r.value("type", "") == "log" && r.contains("level")) lines.push_back(r.value("text", ""));
  }
  // The message texts alone, in order of arrival, so a test can count them or look one up by
  // position.
  std::vector<std::string> lines;

 private:
  trace::Sink* previous_ = nullptr;
};

// A small rig: an arm on a body, a hat that skins swap, a mark slot "m", and animations with
// footsteps, a blink and a one-shot.
inline const char* kTestRig = R"({
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 1},
    {"name": "arm", "parent": "body", "x": 0.5, "rotation": 90}
  ],
  "slots": [
    {"name": "body", "bone": "body", "attachment": "body"},
    {"name": "arm", "bone": "arm", "attachment": "arm", "color": "#ffffffcc"},
    {"name": "hat", "bone": "body", "attachment": "hat"},
    {"name": "m", "bone": "body", "attachment": "drop"}
  ],
  "skins": {
    "default": {
      "body": {"body": {"shapes": [{"circle": [0, 0, 0.5], "fill": "#3366ff"}]}},
      "arm": {"arm": {"shapes": [{"rect": [0, -0.05, 0.4, 0.1], "fill": "#ffcc99"}]}},
      "m": {"drop": {"picture": "Test/Drop", "y": 0.8}}
    },
    "red": {
      "hat": {"hat": {"shapes": [{"circle": [0, 0.5, 0.2], "fill": "#ff0000"}]},
              "cap": {"shapes": [{"rect": [-0.2, 0.4, 0.4, 0.1], "fill": "#aa0000"}]}},
      "body": {"happy": {"shapes": [{"circle": [0, 0, 0.55], "fill": "#ffaa00"}]}}
    },
    "blue": {
      "hat": {"hat": {"shapes": [{"circle": [0, 0.5, 0.2], "fill": "#0000ff"}]}}
    }
  },
  "animations": {
    "wave": {
      "duration": 1,
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}},
      "events": [{"time": 0.25, "name": "walk"}, {"time": 0.75, "name": "walk", "int": 2}]
    },
    "hop": {
      "duration": 0.5,
      "bones": {"body": {"translate": [{"time": 0, "y": 0}, {"time": 0.5, "y": 1}]}},
      "events": [{"time": 0, "name": "takeoff"}]
    },
    "blink": {
      "duration": 1,
      "slots": {"body": {"attachment": [{"time": 0.5, "name": ""}, {"time": 0.75, "name": "body"}],
                         "color": [{"time": 0, "color": "#ffffff"}, {"time": 1, "color": "#000000"}]}}
    }
  }
})";

// The name turns up in warnings and in picture names such as "test_hero/body", so tests pass their
// own to tell rigs apart. Read returns null for text it refuses, so a slip in the rig above
// reaches the tests as a null pointer.
inline std::shared_ptr<SkeletonData> TestRig(const std::string& name = "test") {
  return SkeletonJson::Read(kTestRig, name, "test.json");
}

}  // namespace hh::test
