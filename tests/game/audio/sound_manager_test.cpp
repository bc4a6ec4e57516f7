/*
 * Drives the sound manager through a real engine clock and judges it by two things: the trace
 * records it writes and the state of its audio channels. The fixture gives each test a temporary
 * data folder, a fresh engine and a record sink, then creates the manager under a "GameView"
 * object. Tests start a sound, advance time with Run or Step, and check volume, position and play
 * counts. Music goes through one channel with fades that ChangeMusic events steer, loops go
 * through the medium channel, and effects pass a repeat guard.
 */
#include "game/audio/sound_manager.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_library.h"
#include "engine/events/event_bus.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/run_state.h"
#include "engine/scene/object.h"
#include "engine/time/time.h"
#include "engine/trace/trace.h"
#include "game/core/event_variables.h"
#include "game/profile/user_config.h"
#include "support/storage_fixture.h"

namespace hh::game {
namespace {

// Installs itself as the trace sink for as long as it lives and keeps the records of type "sound",
// so a test can count plays, stops and resumes without listening to anything.
struct SoundRecords : trace::Sink {
  std::vector<nlohmann::json> all;
  SoundRecords() { trace::Install(this); }
  // The sink pointer must be cleared before this object is gone, or a later record would be
  // written to a dead sink.
  ~SoundRecords() override { trace::Install(nullptr); }
  void Write(const nlohmann::json& r) override {
    if (r["type"] == "sound") all.push_back(r);
  }
  int Count(const std::string& op, const std::string& name) const {
    int n = 0;
    // The comparison binds tighter than +=, so each record adds 1 when both fields match and 0
    // otherwise.
    for (auto& r : all) n += r["op"] == op && r["name"] == name;
    return n;
  }
};

struct SoundFixture : ::testing::Test {
  RunState run;  // first: starts the run clean before the folder is set, ends it after the engine
  testing::TempDataFolder folder;
  Engine engine;
  SoundRecords records;
  SoundManager* sm = nullptr;

  void SetUp() override {
    // Comes after the temporary folder is in place, as members are built before SetUp, and before
    // the manager that obeys the sound settings.
    UserConfig::Instance().Init();
    RegisterSoundTemplates();
    SoundManager::InitInstance(Object::Create("GameView"));
    sm = SoundManager::instance.get();
    ASSERT_TRUE(sm);
    engine.Run(1);  // the repeat guard counts from the clock's start
  }
  float MusicVolume() const { return sm->bgMusic->volume(); }
};

TEST_F(SoundFixture, IsCreatedOnceUnderItsParent) {
  Object* parent = sm->gameObject()->parent();
  ASSERT_TRUE(parent);
  EXPECT_EQ(parent->name(), "GameView");
  // The second call must neither replace the manager nor move it to the other parent.
  SoundManager::InitInstance(Object::Create("Elsewhere"));
  EXPECT_EQ(SoundManager::instance.get(), sm);
  EXPECT_TRUE(sm->audioClipHolder);
}

TEST_F(SoundFixture, StopsListeningWhenDestroyed) {
  sm->PlayBGMusic("Music1", true, true);
  Destroy(sm->gameObject());
  // Destruction takes effect during a step, so the handle and the listener count are checked after
  // one.
  engine.Step(1.0f / 60);
  EXPECT_FALSE(SoundManager::instance);
  EXPECT_EQ(EventBus::ListenerCount(EventVariables::ChangeMusic), 0u);
  EventBus::Emit(EventVariables::ChangeMusic, false);  // nobody left to call
}

TEST_F(SoundFixture, EveryNameTheGamePlaysHasAClip) {
  const char* effects[] = {"Drawing1",
                           "Drawing2",
                           "Walk1",
                           "Walk2",
                           "Moving",
                           "Star3",
                           "Combat",
                           "Hit 3",
                           "Hit 4",
                           "Hit 5",
                           "Getting Hit Funny1",
                           "Getting Hit Funny2",
                           "Coin",
                           "Blue xuat hien1",
                           "Blue xuat hien2",
                           "Green xuat hien1",
                           "Green xuat hien2",
                           "Orange xuat hien1",
                           "Orange xuat hien2",
                           "RopeInteract",
                           "Button",
                           "Hint",
                           "Win",
                           "Lose",
                           "PopPrize"};
  for (const char* name : effects) EXPECT_TRUE(sm->GetCatchedAudioClip(name)) << name;
  for (const char* track : {"Music1", "Music2"})
    EXPECT_TRUE(AudioLibrary::Load(std::string("Musics/") + track)) << track;
  // Clip names are matched exactly: "Hit 3" with its space is found above, "Hit3" is not.
  EXPECT_FALSE(sm->GetCatchedAudioClip("Hit3"));
}

TEST_F(SoundFixture, RepeatGuardLetsOneClipStartOncePerTenthOfASecond) {
  struct Case {
    float gap;
    int plays;
  } cases[] = {{0.0f, 1}, {0.05f, 1}, {0.15f, 2}};
  // With a guard of 0.1 s, a second "Coin" after 0 or 0.05 s is swallowed and the count stays 1,
  // while one after 0.15 s plays and makes it 2.
  for (auto c : cases) {
    records.all.clear();
    sm->PlaySound("Coin");
    engine.Run(c.gap);
    sm->PlaySound("Coin");
    EXPECT_EQ(records.Count("play", "Coin"), c.plays) << c.gap;
    // Lets the guard run out, so that the first play of the next case is not held back by this
    // one.
    engine.Run(0.5f);
  }
  // Another clip is not held back by the first.
  records.all.clear();
  sm->PlaySound("Coin");
  sm->PlaySound("Star3");
  EXPECT_EQ(records.all.size(), 2u);
  EXPECT_EQ(records.all[1]["channel"], "effect");
}

TEST_F(SoundFixture, DelayedEffectCountsRealTime) {
  // Scaled time stands still from here on, so a delay measured in it would never end.
  Time::SetTimeScale(0);
  sm->PlaySound("Win", false, 0.5f);
  // 27 steps of 1/60 s make 0.45 s, just short of the 0.5 s delay; the 6 steps further down bring
  // it to 0.55 s, just past it.
  for (int i = 0; i < 27; ++i) engine.Step(1.0f / 60);
  EXPECT_EQ(records.Count("play", "Win"), 0);
  for (int i = 0; i < 6; ++i) engine.Step(1.0f / 60);
  EXPECT_EQ(records.Count("play", "Win"), 1);
  Time::SetTimeScale(1);
}

TEST_F(SoundFixture, EffectsAreDroppedWhileSoundIsOff) {
  sm->PlaySoundMedium("Walk1", true);
  UserConfig::Instance().SetSound(false);
  sm->PlaySound("Coin");
  // Its 0.2 s delay ends while sound is still off. The second half second, with sound on again,
  // shows that dropped effects are not kept for later.
  sm->PlaySound("Win", false, 0.2f);
  sm->PlaySoundMedium("Drawing1", true);
  engine.Run(0.5f);
  UserConfig::Instance().SetSound(true);
  engine.Run(0.5f);
  EXPECT_EQ(records.Count("play", "Coin") + records.Count("play", "Win") + records.Count("play", "Drawing1"),
            0);
  // The loop that was already going carries on.
  EXPECT_TRUE(sm->sound_medium->isPlaying());
}

TEST_F(SoundFixture, MusicFadesInToHalfVolume) {
  sm->PlayBGMusic("Music1", true, true);
  EXPECT_EQ(records.Count("play", "Music1"), 1);
  EXPECT_FLOAT_EQ(MusicVolume(), 0);
  engine.Run(0.5f);
  // The fade climbs to 0.5 in one second: 0.25 after half of it, and the full 0.5 after 1.1 s in
  // total.
  EXPECT_NEAR(MusicVolume(), 0.25f, 0.02f);
  engine.Run(0.6f);
  EXPECT_FLOAT_EQ(MusicVolume(), 0.5f);
  EXPECT_FALSE(sm->fadeInning);

  // The same track again changes nothing audible.
  const float at = sm->bgMusic->time();
  sm->PlayBGMusic("Music1", true, true);
  EXPECT_EQ(records.Count("play", "Music1"), 1);
  EXPECT_FLOAT_EQ(MusicVolume(), 0.5f);
  // A restart would put the position back to the beginning, so a position no earlier than before
  // shows the track went on.
  EXPECT_GE(sm->bgMusic->time(), at);
}

TEST_F(SoundFixture, SwitchingMusicOffFadesToSilenceThenStops) {
  sm->PlayBGMusic("Music2", true, true);
  engine.Run(1.5f);
  EventBus::Emit(EventVariables::ChangeMusic, false);
  // The way out has two parts. Volume falls from 0.5 to 0 in half a second, so it is 0.25 here and
  // 0 at 0.51 s. The silent track then plays on for about another half second: still going at 0.91
  // s, stopped at 1.02 s.
  engine.Run(0.25f);
  EXPECT_NEAR(MusicVolume(), 0.25f, 0.02f);
  engine.Run(0.26f);
  EXPECT_FLOAT_EQ(MusicVolume(), 0);
  EXPECT_TRUE(sm->bgMusic->isPlaying());
  engine.Run(0.4f);
  EXPECT_TRUE(sm->bgMusic->isPlaying());
  engine.Run(0.11f);
  EXPECT_FALSE(sm->bgMusic->isPlaying());
  EXPECT_EQ(records.Count("stop", "Music2"), 1);
  // The name outlives the stop, so the manager still knows which track was chosen.
  EXPECT_EQ(sm->bgMusicName, "Music2");
}

TEST_F(SoundFixture, SwitchingMusicOnDuringTheFadeRestartsTheTrack) {
  // The two moments fall in different parts of the way out: at 0.2 s the volume is still falling,
  // at 0.7 s it is already 0 but the track has not stopped.
  for (float into : {0.2f, 0.7f}) {
    records.all.clear();
    sm->PlayBGMusic("Music1", true, true);
    engine.Run(1.5f);
    EventBus::Emit(EventVariables::ChangeMusic, false);
    engine.Run(into);
    EventBus::Emit(EventVariables::ChangeMusic, true);
    // One play from the start of the pass and one from the restart; the position near 0 below
    // confirms that the track began again instead of continuing.
    EXPECT_EQ(records.Count("play", "Music1"), 2) << into;
    EXPECT_FALSE(sm->fadeOuting) << into;
    EXPECT_FLOAT_EQ(MusicVolume(), 0) << into;
    EXPECT_LT(sm->bgMusic->time(), 0.05f) << into;
    engine.Run(1.1f);
    EXPECT_TRUE(sm->bgMusic->isPlaying()) << into;
    EXPECT_FLOAT_EQ(MusicVolume(), 0.5f) << into;
    // Without this stop the next pass would ask for a track that is already playing, which starts
    // nothing, and its count would fall short of 2.
    sm->bgMusic->Stop();
  }
}

TEST_F(SoundFixture, TrackChosenWithMusicOffStartsWhenMusicComesOn) {
  // The choice is made while music is off: the manager has to remember name and loop flag without
  // playing, then use both when the event arrives.
  UserConfig::Instance().SetMusic(false);
  sm->PlayBGMusic("Music2", true, true);
  engine.Run(0.5f);
  EXPECT_FALSE(sm->bgMusic->isPlaying());
  EXPECT_EQ(records.Count("play", "Music2"), 0);
  EventBus::Emit(EventVariables::ChangeMusic, false);  // nothing to fade
  EXPECT_FALSE(sm->fadeOuting);

  UserConfig::Instance().SetMusic(true);
  EventBus::Emit(EventVariables::ChangeMusic, true);
  EXPECT_EQ(records.Count("play", "Music2"), 1);
  EXPECT_TRUE(sm->fadeInning);
  engine.Run(1.1f);
  EXPECT_TRUE(sm->bgMusic->isPlaying());
  EXPECT_TRUE(sm->bgMusic->loop());
  EXPECT_FLOAT_EQ(MusicVolume(), 0.5f);
}

TEST_F(SoundFixture, UnknownTrackLeavesTheMusicChannelSilent) {
  sm->PlayBGMusic("Music9", true, true);
  engine.Run(0.2f);
  EXPECT_FALSE(sm->bgMusic->clip());
  EXPECT_FALSE(sm->bgMusic->isPlaying());
}

TEST_F(SoundFixture, MediumPausesAndResumesTheSameLoop) {
  sm->PlaySoundMedium("Drawing2", true);
  engine.Run(0.3f);
  sm->PauseSoundMedium();
  // The position at the pause is the yardstick: it must not move during the half second of
  // waiting, and must advance by 0.2 s after the resume.
  const float at = sm->sound_medium->time();
  engine.Run(0.5f);
  EXPECT_FALSE(sm->sound_medium->isPlaying());
  EXPECT_FLOAT_EQ(sm->sound_medium->time(), at);
  sm->ResumeSoundMedium();
  EXPECT_TRUE(sm->sound_medium->isPlaying());
  engine.Run(0.2f);
  EXPECT_NEAR(sm->sound_medium->time(), at + 0.2f, 0.02f);
  // Resuming is not recorded as another play, which is what tells it from starting the loop anew.
  EXPECT_EQ(records.Count("play", "Drawing2"), 1);

  // A new loop replaces the old one.
  sm->PlaySoundMedium("Walk1", true);
  EXPECT_EQ(sm->sound_medium->clip()->name(), "Walk1");

  // Stopping drops the clip, unlike pausing, so the resume that follows finds nothing to continue
  // and leaves no record.
  sm->StopSoundMedium();
  sm->ResumeSoundMedium();
  engine.Run(0.2f);
  EXPECT_FALSE(sm->sound_medium->isPlaying());
  EXPECT_FALSE(sm->sound_medium->clip());
  EXPECT_EQ(records.Count("resume", "Walk1"), 0);
}

}  // namespace
}  // namespace hh::game
