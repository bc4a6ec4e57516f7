/*
 * Plays clips on an AudioSource, moves engine time forward and checks both what the source reports
 * and what it traces. The fixture supplies the engine, a trace sink and a source on an object
 * named Speaker. Each test sets a clip, starts it and lets engine.Run pass the time, so positions
 * and clip ends come from simulated seconds.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/trace/trace.h"

namespace hh {
namespace {

// Is the installed trace sink for as long as it lives, and uninstalls itself so that no record is
// written to a destroyed object.
struct Records : trace::Sink {
  std::vector<nlohmann::json> all;
  Records() { trace::Install(this); }
  ~Records() override { trace::Install(nullptr); }
  void Write(const nlohmann::json& r) override {
    if (r["type"] == "sound") all.push_back(r);
  }
  std::vector<std::string> Ops() const {
    std::vector<std::string> out;
    for (auto& r : all) out.push_back(r["op"].get<std::string>() + " " + r["name"].get<std::string>());
    return out;
  }
};

AudioClipPtr Clip(const char* name, float seconds) {
  return std::make_shared<AudioClip>(name, std::vector<float>(size_t(seconds * AudioClip::kFrequency), 0.1f));
}

struct SourceFixture : ::testing::Test {
  // Member order matters: the engine exists before the object is created, and on the way out the
  // sink is removed before the engine is destroyed.
  Engine engine;
  Records records;
  AudioSource* source = Object::Create("Speaker")->AddComponent<AudioSource>();
};

TEST_F(SourceFixture, OneShotsLayerOverTheMainClip) {
  source->SetClip(Clip("Loop", 1));
  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(Clip("Ding", 0.2f));
  // Two seconds outlast the 0.2 s one-shot and a full pass of the loop. The one-shot's end must
  // neither stop the main clip nor add a record.
  engine.Run(2);
  EXPECT_TRUE(source->isPlaying());
  source->SetChannel("medium");
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(records.Ops(), (std::vector<std::string>{"play Loop", "play Ding", "stop Loop"}));
  EXPECT_EQ(records.all[0]["channel"], "Speaker");
  EXPECT_EQ(records.all[2]["channel"], "medium");
}

TEST_F(SourceFixture, PauseHoldsThePlaceUntilUnPause) {
  source->SetClip(Clip("Walk", 1));
  source->SetLoop(true);
  source->Play();
  engine.Run(0.25f);
  source->Pause();
  const float at = source->time();
  engine.Run(0.5f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), at);
  source->UnPause();
  engine.Run(0.25f);
  EXPECT_TRUE(source->isPlaying());
  // The place goes from about 0.25 s to 0.5 s, short of the 1 s clip's end, so no loop wrap enters
  // the comparison.
  EXPECT_NEAR(source->time(), at + 0.25f, 0.02f);
}

TEST_F(SourceFixture, StoppedOrFinishedClipsDoNotComeBack) {
  source->SetClip(Clip("Once", 0.5f));
  source->Play();
  engine.Run(0.4f);
  EXPECT_TRUE(source->isPlaying());
  engine.Run(0.2f);
  EXPECT_FALSE(source->isPlaying());

  source->SetLoop(true);
  source->Play();
  source->Stop();
  // UnPause resumes a paused clip only; after Stop there is nothing to resume.
  source->UnPause();
  engine.Run(0.1f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(SourceFixture, DisablingSilences) {
  source->SetClip(Clip("Loop", 1));
  source->SetLoop(true);
  source->Play();
  source->gameObject()->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace hh
