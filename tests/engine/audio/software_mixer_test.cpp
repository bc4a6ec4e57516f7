/*
 * Mixes constant-valued clips and reads the output back, so each expected level is plain
 * arithmetic on clip values and volumes. Voices advance only by the frames asked of Mix, which
 * makes a frame count the clock of these tests. Play returns the handle used to pause, stop or
 * query a voice.
 */
#include "engine/audio/software_mixer.h"

#include <cmath>

#include <gtest/gtest.h>

namespace hh {
namespace {

AudioClipPtr Constant(float value, int frames) {
  return std::make_shared<AudioClip>("c", std::vector<float>(size_t(frames), value));
}

struct MixerFixture : ::testing::Test {
  SoftwareMixer mixer;
  std::vector<float> out;
  // Mono mix of `frames` frames.
  const std::vector<float>& Mix(int frames) {
    // The filler is far outside the mix's range, so a frame the mixer leaves unwritten shows up as
    // a wrong level.
    out.assign(size_t(frames), 99.0f);
    mixer.Mix(out.data(), frames, 1);
    return out;
  }
};

TEST_F(MixerFixture, VoicesAddAndOneShotsEnd) {
  auto a = mixer.Play(Constant(0.25f, 100), 1, false, "x");
  mixer.Play(Constant(0.25f, 1000), 0.5f, true, "x");
  Mix(100);
  EXPECT_FLOAT_EQ(out[50], 0.25f + 0.125f);
  EXPECT_FALSE(mixer.IsAlive(a));
  Mix(2000);  // the loop carries on past its length
  EXPECT_FLOAT_EQ(out[1500], 0.125f);
  EXPECT_EQ(mixer.voiceCount(), 1u);
}

TEST_F(MixerFixture, PauseKeepsThePlaceAndStopGlidesToSilence) {
  auto v = mixer.Play(Constant(0.5f, 44100), 1, false, "x");
  Mix(1000);
  mixer.SetPaused(v, true);
  Mix(2000);
  EXPECT_FLOAT_EQ(out[1999], 0.0f);
  const float held = mixer.Position(v);
  Mix(1000);
  EXPECT_FLOAT_EQ(mixer.Position(v), held);
  mixer.SetPaused(v, false);
  Mix(1000);
  EXPECT_GT(mixer.Position(v), held);

  mixer.Stop(v);
  // The handle dies at once, but the voice itself sounds on through its fade and leaves the count
  // during the next mix.
  EXPECT_FALSE(mixer.IsAlive(v));
  Mix(1000);
  // No click: the level falls by at most one ramp step a frame.
  for (size_t i = 1; i < out.size(); ++i)
    ASSERT_LE(std::fabs(out[i] - out[i - 1]), 0.5f / SoftwareMixer::kRampFrames + 1e-6f);
  EXPECT_FLOAT_EQ(out.back(), 0.0f);
  EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST_F(MixerFixture, LoudMixesBendInsteadOfClipping) {
  for (int i = 0; i < 4; ++i) mixer.Play(Constant(0.6f, 500), 1, false, "x");
  Mix(100);
  // Four voices of 0.6 add up to 2.4, which must be bent to between 0.9 and 1, while a quiet level
  // such as -0.3 passes through unchanged.
  EXPECT_LT(out[50], 1.0f);
  EXPECT_GT(out[50], 0.9f);
  EXPECT_FLOAT_EQ(SoftClip(-0.3f), -0.3f);
}

TEST_F(MixerFixture, StereoGetsTheSameSignalOnBothSides) {
  mixer.Play(Constant(0.2f, 100), 1, false, "x");
  float stereo[20];
  mixer.Mix(stereo, 10, 2);
  for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(stereo[2 * i], stereo[2 * i + 1]);
}

}  // namespace
}  // namespace hh
