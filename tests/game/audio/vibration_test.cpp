/*
 * Plays timed vibration requests against a fake device and compares the calls it receives, then
 * checks that the user's switch silences them. The fake is installed by pointer, so each test
 * takes it out again before it goes out of scope.
 */
#include "game/audio/vibration.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/runtime/run_state.h"
#include "engine/sdk/vibrator.h"
#include "engine/time/time.h"
#include "game/profile/user_config.h"
#include "support/storage_fixture.h"

namespace hh::game {
namespace {

struct FakeVibrator : sdk::Vibrator {
  std::vector<std::string> calls;
  void Vibrate(int64_t ms) override { calls.push_back(std::to_string(ms)); }
  void Cancel() override { calls.push_back("cancel"); }
};

TEST(VibrationTest, RequestsCloseTogetherMerge) {
  struct Request {
    float at;
    int64_t ms;
  };
  // The last case shows where the window starts: the request at 0.12 comes 0.07 after the second
  // but 0.12 after the first, and it is heard, so a replacement does not restart the window.
  struct Case {
    const char* what;
    std::vector<Request> requests;
    std::vector<std::string> heard;
  } cases[] = {
      {"the same twice within the window", {{0, 80}, {0.05f, 80}}, {"80"}},
      {"a longer one replaces", {{0, 40}, {0.05f, 80}}, {"40", "cancel", "80"}},
      {"a shorter one is dropped", {{0, 80}, {0.05f, 40}}, {"80"}},
      {"apart, both", {{0, 80}, {0.15f, 80}}, {"80", "80"}},
      {"the window is not stretched", {{0, 40}, {0.05f, 80}, {0.12f, 80}}, {"40", "cancel", "80", "80"}},
  };
  RunState run;
  testing::TempDataFolder folder;
  UserConfig::Instance().Init();
  for (const auto& c : cases) {
    Engine engine;
    engine.Run(1);
    FakeVibrator vibrator;
    sdk::Vibrator::Install(&vibrator);
    const float start = Time::time();
    // Steps the engine until each request is due, counted from the case's start; the small margin
    // keeps float rounding from adding a frame.
    for (const auto& r : c.requests) {
      while (Time::time() < start + r.at - 1e-4f) engine.Step(1.0f / 120);
      Vibration::Vibrate(r.ms);
    }
    EXPECT_EQ(vibrator.calls, c.heard) << c.what;
    sdk::Vibrator::Install(nullptr);
  }
}

TEST(VibrationTest, SwitchedOffNothingHappens) {
  RunState run;
  testing::TempDataFolder folder;
  UserConfig::Instance().Init();
  Engine engine;
  FakeVibrator vibrator;
  sdk::Vibrator::Install(&vibrator);
  UserConfig::Instance().SetVibrate(false);
  Vibration::Vibrate(80);
  EXPECT_TRUE(vibrator.calls.empty());
  sdk::Vibrator::Install(nullptr);
}

}  // namespace
}  // namespace hh::game
