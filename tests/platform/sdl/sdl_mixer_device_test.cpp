/*
 * Opens the SDL audio device and checks which mixer Mixer::Current() then gives: the device's own
 * while the device lives, and one that is no SoftwareMixer after it is gone or when it could not
 * be opened.
 */
#include "platform/sdl/sdl_mixer_device.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/trace/trace.h"

namespace hh::platform {
namespace {

// Is the installed trace sink for as long as it lives. It keeps log records of any level, so a
// count of one means a single log line in all.
struct Lines : trace::Sink {
  std::vector<std::string> warnings;
  Lines() { trace::Install(this); }
  ~Lines() override { trace::Install(nullptr); }
  void Write(const nlohmann::json& r) override {
    if (r["type"] == "log") warnings.push_back(r["text"]);
  }
};

// Tests run with SDL_AUDIODRIVER=dummy: a device that consumes samples in real time.
TEST(SdlMixerDeviceTest, DeviceDrainsWhatItIsGiven) {
  auto device = SdlMixerDevice::Open();
  ASSERT_TRUE(device);
  EXPECT_EQ(&Mixer::Current(), &device->mixer());
  auto clip = std::make_shared<AudioClip>("Blip", std::vector<float>(2205, 0.3f));
  const Mixer::Voice voice = Mixer::Current().Play(clip, 1, false, "effect");
  // Polls for about a second at most, 100 waits of 10 ms, because the device takes the samples at
  // its own pace, apart from this thread.
  for (int i = 0; i < 100 && Mixer::Current().IsAlive(voice); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(Mixer::Current().IsAlive(voice));
  device.reset();
  EXPECT_EQ(dynamic_cast<SoftwareMixer*>(&Mixer::Current()), nullptr);
}

TEST(SdlMixerDeviceTest, NoDeviceMeansOneLineAndSilence) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // The text is copied because setenv may invalidate the pointer from getenv. After that the
  // pointer is only tested for null, which tells an unset variable from an empty one when the old
  // state is put back.
  const std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Lines lines;
  Debug::SetStderrEcho(false);
  auto device = SdlMixerDevice::Open();
  Debug::SetStderrEcho(true);
  EXPECT_FALSE(device);
  EXPECT_EQ(lines.warnings.size(), 1u);
  EXPECT_EQ(dynamic_cast<SoftwareMixer*>(&Mixer::Current()), nullptr);
  // The silent mixer still keeps time for the game.
  EXPECT_NE(Mixer::Current().Play(std::make_shared<AudioClip>("x", std::vector<float>(10)), 1, false, "e"),
            0u);
  if (before)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace hh::platform
