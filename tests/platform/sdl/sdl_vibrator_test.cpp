#include "platform/sdl/sdl_vibrator.h"

#include <gtest/gtest.h>

#include "engine/trace/trace.h"

namespace hh::platform {
namespace {

struct Records : trace::Sink {
  std::vector<nlohmann::json> all;
  Records() { trace::Install(this); }
  ~Records() override { trace::Install(nullptr); }
  void Write(const nlohmann::json& r) override { all.push_back(r); }
};

// Without a controller (as in CI) both the default and the SDL vibrator only leave the record.
TEST(SdlVibratorTest, VibrationsAreTracedWhileInstalled) {
  Records records;
  {
    SdlVibrator vibrator;
    EXPECT_EQ(&sdk::Vibrator::Current(), &vibrator);
    sdk::Vibrator::Current().Vibrate(80);
    sdk::Vibrator::Current().Cancel();
  }
  EXPECT_EQ(dynamic_cast<SdlVibrator*>(&sdk::Vibrator::Current()), nullptr);
  sdk::Vibrator::Current().Vibrate(40);
  ASSERT_EQ(records.all.size(), 2u);
  EXPECT_EQ(records.all[0]["type"], "vibrate");
  EXPECT_EQ(records.all[0]["ms"], 80);
  EXPECT_EQ(records.all[1]["ms"], 40);
}

}  // namespace
}  // namespace hh::platform
