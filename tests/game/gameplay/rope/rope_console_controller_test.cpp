/*
 * Plays a rope level with simulated fingers and checks how the rope's end, the home, the character
 * and the trace respond. Each test starts with the end at (-1, 0), one unit out of the home's exit
 * at (-2, 0). A touch has to begin before its moves count, since the end follows the finger's
 * displacement from where it landed. Starting a drag at (-1, 0) therefore makes the finger's
 * position and the end's target the same point, which keeps the expected numbers easy to read.
 */
#include "game/gameplay/rope/rope_console_controller.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/render/line_renderer.h"
#include "game/gameplay/rope/home_controller.h"
#include "rope_level_fixture.h"

namespace hh::game::test {
namespace {

using RopeConsoleTest = RopeLevelFixture;

// The tolerance holds for each axis separately, not for the distance between the points.
void ExpectNear(glm::vec2 a, glm::vec2 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
}

// The finger lands far from the end and travels (0.5, 0.5), so the end goes from (-1, 0) to (-0.5,
// 0.5) and does not jump to the finger.
TEST_F(RopeConsoleTest, TheEndMovesByTheFingersDisplacementWhereverTheFingerLands) {
  PlayRope(OpenRopeLevel());
  ExpectNear(End(), {-1, 0});
  Finger(0, TouchPhase::Began, {1, 3});
  Finger(0, TouchPhase::Moved, {1.5f, 3.5f}, 5);
  ExpectNear(End(), {-0.5f, 0.5f});
  Finger(0, TouchPhase::Ended, {1.5f, 3.5f});
  EXPECT_FALSE(console()->currentTouch);
}

// A finger that began while another steered stays ignored even after the first lifts; only a new
// touch takes over. Finger 2 then adds (0, 0.5) to an end that has not moved.
TEST_F(RopeConsoleTest, OneFingerSteersASecondDoesNothingAndAFreshTouchSteersOnceTheFirstLifts) {
  PlayRope(OpenRopeLevel());
  Finger(0, TouchPhase::Began, {0, 0});
  Finger(1, TouchPhase::Began, {0, 2});
  Finger(1, TouchPhase::Moved, {0.5f, 2}, 3);
  ExpectNear(End(), {-1, 0});
  Finger(0, TouchPhase::Ended, {0, 0});
  Finger(1, TouchPhase::Moved, {1, 2}, 3);
  ExpectNear(End(), {-1, 0});  // the second finger began while the first steered
  Finger(1, TouchPhase::Ended, {1, 2});
  Finger(2, TouchPhase::Began, {0, 0});
  Finger(2, TouchPhase::Moved, {0, 0.5f}, 3);
  ExpectNear(End(), {-1, 0.5f});
}

TEST_F(RopeConsoleTest, TheHomesCircleSnapsTheTargetAndMarksTheRopeConnectedUntilItLeaves) {
  PlayRope(OpenRopeLevel());
  HomeController* home = level()->home.get();
  Finger(0, TouchPhase::Began, {-1, 0});
  Finger(0, TouchPhase::Moved, {-1.8f, 0.3f}, 4);  // 0.36 from the exit: inside 0.4
  EXPECT_EQ(home->connectedRope(), rope());
  ExpectNear(End(), {-2, 0});
  Finger(0, TouchPhase::Moved, {-1.8f, 0.31f}, 2);  // still inside: no second line
  // This target is about 1.41 from the exit, well outside the circle, so the home lets go of the
  // rope and logs its one "AtHome" line.
  Finger(0, TouchPhase::Moved, {-1, 1}, 4);
  EXPECT_EQ(home->connectedRope(), nullptr);
  EXPECT_EQ(Count({{"type", "log"}, {"text", "connected"}}), 1);
  EXPECT_EQ(Count({{"type", "log"}, {"text", "AtHome"}}), 1);
}

TEST_F(RopeConsoleTest, LiftingOnTheGoalSendsTheCharacterOnceAndLocksTheConsole) {
  PlayRope(OpenRopeLevel());
  Finger(0, TouchPhase::Began, {-1, 0});
  for (float x = -0.8f; x <= 2.01f; x += 0.2f) Finger(0, TouchPhase::Moved, {x, 0});
  // Adding 0.2 over and over gathers rounding error, so a last move puts the finger exactly on the
  // goal.
  Finger(0, TouchPhase::Moved, {2, 0});
  const int positions = rope()->line->positionCount();
  Finger(0, TouchPhase::Ended, {2, 0});
  EXPECT_FALSE(console()->canControl);
  EXPECT_TRUE(character()->moving());
  EXPECT_EQ(Count({{"type", "sound"}, {"name", "RopeInteract"}}), 1);
  EXPECT_EQ(Count({{"type", "log"}, {"text", "Release people"}}), 1);
  // Locked: a new touch moves nothing.
  Finger(1, TouchPhase::Began, {0, 0});
  Finger(1, TouchPhase::Moved, {0, 3}, 3);
  ExpectNear(End(), {2, 0}, 0.05f);
  // 5 ms a line position, then the drop below the goal.
  Frames(int(std::ceil((positions - 1) * 0.005f * 60)) + 2);
  const glm::vec3 at = character()->gameObject()->position();
  EXPECT_NEAR(at.y, -0.8f, 1e-3f);
  EXPECT_GE(at.x, 2 - 1e-3f) << "dropped at the goal, walking to the toilet";
  EXPECT_LE(at.x, 3 + 1e-3f);
}

// The target is 3 units up and a frame covers at most 0.5, so a chase from the start takes six
// frames; eight leave some to spare. A target of NaN means there is none left to chase.
TEST_F(RopeConsoleTest, LiftingElsewhereOnlyEndsTheDragAndTheEndChasesTheLastTargetAtHalfAUnitAFrame) {
  PlayRope(OpenRopeLevel());
  Finger(0, TouchPhase::Began, {-1, 0});
  Finger(0, TouchPhase::Moved, {-1, 3});  // a target three units off
  Finger(0, TouchPhase::Ended, {-1, 3});
  EXPECT_TRUE(console()->canControl);
  EXPECT_FALSE(console()->currentTouch);
  std::vector<float> ys{End().y};
  for (int i = 0; i < 8; ++i) {
    Frames(1);
    ys.push_back(End().y);
  }
  for (size_t i = 1; i < ys.size(); ++i) EXPECT_LE(ys[i] - ys[i - 1], 0.5f + 1e-4f);
  EXPECT_NEAR(ys.back(), 3, 1e-3f) << "it got there over several frames";
  EXPECT_TRUE(std::isnan(console()->ropeNavigatorPosition.x)) << "the target is used up";
  EXPECT_FALSE(character()->moving());
}

TEST_F(RopeConsoleTest, AFingerOffTheMapIsOneLogLineAndChangesNothing) {
  PlayRope(OpenRopeLevel());
  Finger(0, TouchPhase::Began, {-1, 0});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (int i = 0; i < 5; ++i) {
    Input::FeedPointer({0, TouchPhase::Moved, {nan, 100.0f + float(i)}});
    Frames(1);
  }
  Input::FeedPointer({0, TouchPhase::Moved, {1e30f, 1e30f}});
  Frames(2);
  ExpectNear(End(), {-1, 0});
  int warnings = 0;
  for (const auto& r : trace)
    if (r.value("type", "") == "log" && r.value("level", "") == "warning" &&
        r.value("text", "").rfind("Rope: ", 0) == 0)
      ++warnings;
  // The NaN positions and the huge one may each earn a line, hence up to two, although seven
  // frames ran with a bad position.
  EXPECT_GE(warnings, 1);
  EXPECT_LE(warnings, 2) << "not one per frame";
  Finger(0, TouchPhase::Moved, {-1, 1}, 3);
  ExpectNear(End(), {-1, 1});  // and the finger still steers
}

}  // namespace
}  // namespace hh::game::test
