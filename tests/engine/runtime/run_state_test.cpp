/*
 * Changes engine-wide settings and one game variable inside a run, lets the run end, and checks
 * that they are back at their defaults while a registered resource is still there.
 */
#include "engine/runtime/run_state.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/events/event_bus.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/physics/physics_2d.h"
#include "engine/runtime/engine.h"
#include "engine/scene/resources.h"
#include "engine/time/time.h"

namespace hh {
namespace {

// Stands in for state that game code owns: the engine can reset it just through the function
// handed to OnReset.
int g_gameState = 0;
void ResetGameState() {
  g_gameState = 0;
}

// What one run changes, the next does not see; what the build registers stays.
TEST(RunStateTest, ASecondRunStartsCleanAndRegistriesStay) {
  Resources::Register("Test/Kept", [] { return Object::NewDetached("Kept"); });
  {
    // Declared before the engine, so it is destroyed after it. The checks below the block need
    // both to be gone.
    RunState run;
    Engine engine;
    engine.Run(0.5f);
    Screen::SetSize(300, 200);
    Physics2D::queriesHitTriggers = false;
    Debug::SetLogEnabled(false);
    Input::FeedBack();
    Input::BeginFrame();
    EventBus::Emit("RunStateTest", true);
    RunState::OnReset(&ResetGameState);
    RunState::OnReset(&ResetGameState);  // kept once
    g_gameState = 7;
  }
  EXPECT_EQ(Time::time(), 0);
  EXPECT_EQ(Screen::width(), Screen::kDefaultWidth);
  EXPECT_EQ(Screen::height(), Screen::kDefaultHeight);
  EXPECT_TRUE(Physics2D::queriesHitTriggers);
  EXPECT_TRUE(Debug::LogEnabled());
  EXPECT_FALSE(EventBus::GetBool("RunStateTest"));
  EXPECT_FALSE(Input::backPressed());
  EXPECT_EQ(g_gameState, 0);
  EXPECT_TRUE(Resources::Load("Test/Kept"));
  // The entry outlives runs, so the test must remove it itself.
  Resources::Unregister("Test/Kept");
}

}  // namespace
}  // namespace hh
