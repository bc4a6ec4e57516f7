/*
 * Steps particle effects by hand and checks particle count, play state and positions after each
 * Simulate. The fixture registers two presets: one fires timed bursts, the other emits by distance
 * travelled. Make turns either into an emitter that is stopped and empty, so each test chooses
 * when the effect begins, by Play or by switching the object on.
 */
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "engine/base/random.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"

namespace hh {
namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EmitterPreset burst;
    burst.duration = 1;
    burst.bursts = {{0, 10}, {0.5f, 5}};
    burst.lifetimeMin = burst.lifetimeMax = 0.8f;
    burst.speedMin = 1;
    burst.speedMax = 3;
    ParticleSystem::RegisterPreset("Test/Burst", burst);
    EmitterPreset brush;
    brush.looping = true;
    brush.rateOverDistance = 10;
    brush.lifetimeMin = brush.lifetimeMax = 0.5f;
    ParticleSystem::RegisterPreset("Test/Brush", brush);
  }

  ParticleSystem* Make(const char* preset, glm::vec3 at = {0, 0, 0}) {
    Object* o = Object::Create("fx");
    o->SetPosition(at);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->SetPreset(preset);
    ps->Stop(true);
    return ps;
  }

  Engine engine;
};

TEST_F(ParticleSystemTest, BurstsComeOnTimeAndAOneShotEffectEnds) {
  ParticleSystem* ps = Make("Test/Burst");
  ps->Play();
  struct Step {
    float dt;
    int count;
    bool playing;
  };
  // Times after each step are 0.01, 0.31, 0.56, 0.86, 1.16 and 1.46. The ten from time 0 live 0.8
  // s, so 0.86 shows just the five born at 0.5. Play ends once the 1 s duration is passed, while
  // those five last until about 1.3.
  const Step steps[] = {{0.01f, 10, true}, {0.3f, 10, true}, {0.25f, 15, true},
                        {0.3f, 5, true},   {0.3f, 5, false}, {0.3f, 0, false}};
  for (const Step& s : steps) {
    ps->Simulate(s.dt);
    EXPECT_EQ(ps->particleCount(), s.count) << ps->time();
    EXPECT_EQ(ps->isPlaying(), s.playing) << ps->time();
  }
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameEffect) {
  auto run = [&](uint64_t seed) {
    // Seeding comes before the emitter is made, so all random draws of a run start from the same
    // state.
    Random::Seed(seed);
    ParticleSystem* ps = Make("Test/Burst");
    ps->Play();
    ps->Simulate(0.1f);
    ps->Simulate(0.1f);
    std::vector<glm::vec2> at;
    for (auto& p : ps->particles()) at.push_back(p.position);
    return at;
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
}

TEST_F(ParticleSystemTest, StopLetsParticlesFinishAndRestartBeginsAfreshWhereTold) {
  ParticleSystem* ps = Make("Test/Burst");
  ps->Play();
  ps->Simulate(0.1f);
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->IsAlive());
  ps->Simulate(0.5f);  // the second burst never comes
  EXPECT_EQ(ps->particleCount(), 10);

  ps->RestartAt({4, 5, 0});
  // One millisecond at speed 3 or less moves a particle at most 0.003, well within the tolerance.
  // Exactly ten also proves that the old ten were cleared.
  ps->Simulate(0.001f);
  ASSERT_EQ(ps->particleCount(), 10);
  for (auto& p : ps->particles()) EXPECT_NEAR(glm::length(p.position - glm::vec2(4, 5)), 0, 0.01f);
}

// The brush effect: taken from the pool, switched off, moved to the finger and switched on.
TEST_F(ParticleSystemTest, ReEnablingPlaysAgainAndABrushTrailsTheFinger) {
  ParticleSystem* ps = Make("Test/Brush");
  Object* o = ps->gameObject();
  o->SetActive(false);
  // This jump is made while inactive and must emit nothing, though it is longer than one unit.
  o->SetPosition({1, 1, 0});
  o->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);
  o->SetPosition({2, 1, 0});  // one unit: ten particles spread along the way
  ps->Simulate(0.016f);
  ASSERT_EQ(ps->particleCount(), 10);
  // Ten per unit puts them 0.1 apart, from 1.1 to 2.0.
  EXPECT_NEAR(ps->particles().front().position.x, 1.1f, 0.05f);
  EXPECT_NEAR(ps->particles().back().position.x, 2.0f, 0.05f);
  ps->Simulate(0.016f);  // standing still: nothing new
  EXPECT_EQ(ps->particleCount(), 10);
}

}  // namespace
}  // namespace hh
