#include "engine/runtime/run_state.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "engine/base/log.h"
#include "engine/events/event_bus.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/physics/physics_2d.h"
#include "engine/runtime/engine.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/sdk/ad_network.h"
#include "engine/sdk/main_thread.h"
#include "engine/time/time.h"

namespace hh {
namespace {

struct GameState {
  int value = 0;
  static inline int dropped = 0;
  ~GameState() { ++dropped; }
};

// Changes every service a run owns, so a test can tell whether another run sees them.
void ChangeEverything() {
  Screen::SetSize(300, 200);
  Physics2D::queriesHitTriggers = false;
  Physics2D::IgnoreLayerCollision(8, 9);
  Input::simulateMouseWithTouches = false;
  Debug::SetLogEnabled(false);
  Time::SetTimeScale(0.5f);
  Input::FeedBack();
  Input::BeginFrame();
  EventBus::Emit("RunStateTest", true);
  sdk::AdStandIns::Current().rewarded = [](const std::string&) { return true; };
  sdk::MainThread::Post([] {});
  RunState::Current().Local<GameState>().value = 7;
}

void ExpectFresh() {
  EXPECT_EQ(Time::time(), 0);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(Screen::width(), Screen::kDefaultWidth);
  EXPECT_EQ(Screen::height(), Screen::kDefaultHeight);
  EXPECT_TRUE(Physics2D::queriesHitTriggers);
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 9));
  EXPECT_TRUE(Input::simulateMouseWithTouches);
  EXPECT_TRUE(Debug::LogEnabled());
  EXPECT_FALSE(EventBus::GetBool("RunStateTest"));
  EXPECT_FALSE(Input::backPressed());
  EXPECT_FALSE(sdk::AdStandIns::Current().rewarded);
  sdk::MainThread::RunPending();
  EXPECT_EQ(sdk::MainThread::ranLastTime(), 0u);
  EXPECT_EQ(RunState::Current().Local<GameState>().value, 0);
}

// What one run changes, the next does not see; what the build registers stays.
TEST(RunStateTest, ASecondRunStartsCleanAndRegistriesStay) {
  Resources::Register("Test/Kept", [] { return Object::NewDetached("Kept"); });
  {
    RunState run;
    Engine engine;
    engine.Run(0.5f);
    ChangeEverything();
  }
  {
    RunState run;
    ExpectFresh();
    EXPECT_TRUE(Resources::Load("Test/Kept"));
  }
  Resources::Unregister("Test/Kept");
}

// A run inside another starts fresh and, when it ends, leaves the outer one exactly as it was.
TEST(RunStateTest, AnInnerRunLeavesTheOuterOneAsItWas) {
  RunState outer;
  Engine engine;
  engine.Run(0.5f);
  Screen::SetSize(300, 200);
  EventBus::Emit("RunStateTest", true);
  RunState::Current().Local<GameState>().value = 3;
  SceneManager::Register(0, "Outer", [] {});
  SceneManager::LoadScene(0);
  engine.Step(1.0f / 60);
  const long frames = Time::frameCount();
  const int droppedBefore = GameState::dropped;
  {
    RunState inner;
    EXPECT_EQ(&RunState::Current(), &inner);
    ExpectFresh();
    // The build's scenes carry in; which one shows does not, and one added here stays here.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::activeSceneIndex(), -1);
    SceneManager::Register(1, "Inner", [] {});
    ChangeEverything();
  }
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(SceneManager::activeSceneName(), "Outer");
  EXPECT_EQ(GameState::dropped, droppedBefore + 1);  // the inner run's, and only it
  EXPECT_EQ(&RunState::Current(), &outer);
  EXPECT_EQ(Time::frameCount(), frames);
  EXPECT_EQ(Screen::width(), 300);
  EXPECT_TRUE(EventBus::GetBool("RunStateTest"));
  EXPECT_TRUE(Physics2D::queriesHitTriggers);
  EXPECT_TRUE(Debug::LogEnabled());
  EXPECT_EQ(RunState::Current().Local<GameState>().value, 3);
}

// A worker's answer that comes after its run ended lands in the run that is current then, never
// in the ended run's queue (gone with it).
TEST(RunStateTest, AnAnswerPostedAfterItsRunEndedLandsInTheCurrentRun) {
  std::promise<void> go;
  std::thread worker;
  {
    RunState run;
    worker = std::thread([ready = go.get_future()]() mutable {
      ready.wait();
      sdk::MainThread::Post([] {});
    });
  }
  go.set_value();
  worker.join();
  sdk::MainThread::RunPending();
  EXPECT_EQ(sdk::MainThread::ranLastTime(), 1u);
}

}  // namespace
}  // namespace hh
