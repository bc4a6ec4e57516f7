#include "game/gameplay/draw/character_controller.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "game/core/event_variables.h"
#include "game/gameplay/draw/draw_fixture.h"
#include "game/gameplay/draw/toilet.h"
#include "game/toolkit/auto_disable.h"

namespace hh::game::test {
namespace {

using C = eTypeCharacter;
using G = eTypeToilet;

// One male at the origin, his goal to the right (x 3.4..4.6), a wall above him.
LevelData OneCharacter() {
  LevelData level;
  level.goal = eTypeGoal::Door;
  level.characters = {Person(1, C::Male, {0, 0})};
  level.toilets = {Goal(G::Male, {4, 0})};
  level.blockers = {Box({0, 3}, {4, 0.4f})};
  return level;
}

// Tests of one character's line and walk, mostly on the level above.
class CharacterControllerTest : public DrawLevelTest {};

TEST_F(CharacterControllerTest, ATouchWithinOneUnitOfTheCharacterStartsALine) {
  // The body is 0.8 wide: its edge is at x 0.4.
  struct Case {
    float x;
    bool starts;
  };
  // Distances count from the body's edge, not its centre: 1.3 is 0.9 away and starts a line, 1.5
  // is 1.1 away and does not. The third case tries the left side.
  for (Case c :
       {Case{0, true}, Case{0.4f + 0.9f, true}, Case{-(0.4f + 0.95f), true}, Case{0.4f + 1.1f, false}}) {
    SCOPED_TRACE(c.x);
    Load(OneCharacter());
    // Cleared after loading, so the count below covers this touch alone.
    bus->records.clear();
    Down({c.x, 0});
    CharacterController* man = Character(1);
    EXPECT_EQ(man->isValid, c.starts);
    EXPECT_EQ(bus->Count(EventVariables::StartDraw), c.starts ? 1 : 0);
    if (c.starts) {
      ASSERT_EQ(man->fingerPositions.size(), 1u);
      EXPECT_NEAR(man->fingerPositions[0].x, c.x, 1e-4f);
    }
    Up({c.x, 0});
  }
}

TEST_F(CharacterControllerTest, AFixedLineCannotBeDrawnAgain) {
  // Two characters, so the first accepted line does not send anyone walking.
  LevelData level = OneCharacter();
  level.characters.push_back(Person(2, C::Female, {0, -4}));
  level.toilets.push_back(Goal(G::Female, {4, -4}));
  Load(level);
  Drag({{0, 0}, {4, 0}});
  CharacterController* man = Character(1);
  ASSERT_TRUE(man->findedToilet);
  // A copy of the points, to compare with after the second touch has tried to change them.
  const auto line = man->fingerPositions;
  bus->records.clear();

  Down({0, 0});
  Move({-2, 0});
  EXPECT_FALSE(man->isValid);
  EXPECT_EQ(bus->Count(EventVariables::StartDraw), 0);
  EXPECT_EQ(man->fingerPositions, line);
  Up({-2, 0});
}

// Points end up at x 0, 0.15 and 0.26. A finger at 0.095 is too close to 0, and one at 0.245 is
// only 0.095 from 0.15, while 0.26 is 0.11 away and counts.
TEST_F(CharacterControllerTest, FingerStepsOfATenthOrLessAddNoPoint) {
  Load(OneCharacter());
  CharacterController* man = Character(1);
  Down({0, 0});
  struct Step {
    float x;
    size_t points;  // after the move
  };
  // Distances are measured from the last stored point, not from the last finger position.
  for (Step s :
       {Step{0.05f, 1}, Step{0.095f, 1}, Step{0.15f, 2}, Step{0.2f, 2}, Step{0.245f, 2}, Step{0.26f, 3}}) {
    Move({s.x, 0});
    EXPECT_EQ(man->fingerPositions.size(), s.points) << "at x " << s.x;
  }
  // The drawn line and the stored points must stay the same list, since the walk and the picture
  // would otherwise part.
  EXPECT_EQ(man->lineRenderer->positionCount(), 3);
  EXPECT_EQ(man->lineRenderer->GetPositions(), man->fingerPositions);
}

TEST_F(CharacterControllerTest, AWallShowsTheInvalidStretchAndTheLineGoesOnFromItsLastPoint) {
  Load(OneCharacter());  // the wall spans x -2..2 at y 2.8..3.2
  CharacterController* man = Character(1);
  Down({0, 0});
  // Stops at y 2, still 0.8 below the wall's lower edge, and becomes the last valid point for the
  // steps that follow.
  Move({0, 2});
  ASSERT_EQ(man->fingerPositions.size(), 2u);

  Move({0, 4});  // through the wall
  EXPECT_EQ(man->fingerPositions.size(), 2u);
  ASSERT_TRUE(man->invalidLineRenderer->gameObject()->activeSelf());
  EXPECT_EQ(man->invalidLineRenderer->GetPositions(), (std::vector<glm::vec3>{{0, 2, 0}, {0, 4, 0}}));

  // Seen from (0, 2), the way to (2.5, 4) reaches y 2.8 at x 1, inside the wall's span of -2 to 2.
  Move({2.5f, 4});  // round the end of the wall, but the straight view from (0, 2) is still blocked
  EXPECT_EQ(man->fingerPositions.size(), 2u);
  EXPECT_EQ(man->invalidLineRenderer->GetPosition(0), glm::vec3(0, 2, 0));

  Move({2.5f, 2});  // clear again: the line continues from (0, 2)
  EXPECT_FALSE(man->invalidLineRenderer->gameObject()->activeSelf());
  ASSERT_EQ(man->fingerPositions.size(), 3u);
  // Up past the wall's end at x 2, then back over its top at y 3.2: both stretches are clear, so
  // each adds a point.
  Move({2.5f, 4});
  Move({0, 4.5f});
  ASSERT_EQ(man->fingerPositions.size(), 5u);

  // Checks the finished line independently: a ray along each stored segment, against the same wall
  // layer, must hit nothing.
  const int walls = gm->layerBlockLine;
  for (size_t i = 1; i < man->fingerPositions.size(); ++i) {
    const glm::vec2 a(man->fingerPositions[i - 1]), b(man->fingerPositions[i]);
    EXPECT_FALSE(Physics2D::Raycast(a, glm::normalize(b - a), glm::distance(a, b), walls)) << "segment " << i;
  }
}

TEST_F(CharacterControllerTest, AReleaseCountsOnTheGoalOrJustLeftOfIt) {
  // The goal spans x 3.4..4.6; the release probe looks 0.01 to the right.
  struct Case {
    float x;
    bool accepted;
  };
  // With the probe's 0.01, a release at 3.395 reaches 3.405, inside the goal, and one at 3.38
  // reaches 3.39, short of it. At 4.605 the probe looks away from the goal, so the right side has
  // no such margin.
  for (Case c :
       {Case{4.0f, true}, Case{3.4f - 0.005f, true}, Case{3.4f - 0.02f, false}, Case{4.6f + 0.005f, false}}) {
    SCOPED_TRACE(c.x);
    Load(OneCharacter());
    bus->records.clear();
    Drag({{0, 0}, {c.x, 0}});
    CharacterController* man = Character(1);
    EXPECT_EQ(man->findedToilet, c.accepted);
    EXPECT_EQ(bus->Count(EventVariables::EndDraw), c.accepted ? 1 : 0);
    EXPECT_EQ(man->lineRenderer->gameObject()->activeSelf(), c.accepted);
    // A refused line is hidden and cut back to a single position, ready for another try.
    if (!c.accepted) {
      EXPECT_EQ(man->lineRenderer->positionCount(), 1);
    }
    EXPECT_FALSE(man->isValid);
  }
}

TEST_F(CharacterControllerTest, ABlockedLastStretchStillCountsWhenTheLastValidPointIsOnTheGoal) {
  LevelData level = OneCharacter();
  // The lid covers x 3.4 to 5 and y 1.1 to 1.3, so a finger going straight up from (4, 0) to (4,
  // 2) has to cross it.
  level.blockers.push_back(Box({4.2f, 1.2f}, {1.6f, 0.2f}));  // a lid on the goal's top edge
  Load(level);
  CharacterController* man = Character(1);
  Down({0, 0});
  // Steps of 0.2 are long enough for each to add a point. The bound of 4.01 leaves room for
  // rounding, so that the step to 4.0 is not lost.
  for (float x = 0.2f; x <= 4.01f; x += 0.2f) Move({x, 0});
  Move({4, 2});  // blocked by the lid
  ASSERT_TRUE(man->invalidLineRenderer->gameObject()->activeSelf());
  // The finger lifts above the lid, away from the goal; what counts is the last stored point at
  // (4, 0).
  Up({4, 2});
  EXPECT_TRUE(man->findedToilet);
}

// Both men could use the goal, and the first line takes it. The woman has no goal at all, so she
// never gets a line and nobody sets off while the second man is tried.
TEST_F(CharacterControllerTest, AGoalTakesOneCharacter) {
  LevelData level;
  level.goal = eTypeGoal::Door;
  level.characters = {Person(1, C::Male, {-2, 0}), Person(2, C::Male, {-2, -3}),
                      Person(3, C::Female, {-2, -6})};
  level.toilets = {Goal(G::Male, {3, 0})};
  Load(level);
  Drag({{-2, 0}, {3, 0}});
  Drag({{-2, -3}, {3, -3}, {3, 0}});
  EXPECT_TRUE(Character(1)->findedToilet);
  EXPECT_FALSE(Character(2)->findedToilet);
  EXPECT_FALSE(Character(2)->lineRenderer->gameObject()->activeSelf());
  // The refused line reports no end of drawing, so the count stays at the first man's.
  EXPECT_EQ(bus->Count(EventVariables::EndDraw), 1);
  // The refused one may try again elsewhere: nothing sticks to it.
  Drag({{-2, -3}, {-2, -1}});
  EXPECT_TRUE(Character(2)->fingerPositions.size() > 1);
}

TEST_F(CharacterControllerTest, StrangeTouchStreamsLeaveNoBrokenLine) {
  Load(OneCharacter());
  CharacterController* man = Character(1);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  auto raw = [&](TouchPhase phase, glm::vec2 screen) {
    Input::FeedPointer({0, phase, screen});
    engine.Step(kFrame);
  };
  Up({0, 0});  // a lift with no touch before it
  Move({1, 0});
  EXPECT_FALSE(man->isValid);
  EXPECT_EQ(bus->Count(EventVariables::StartDraw), 0);

  Down({0, 0});
  raw(TouchPhase::Moved, {nan, nan});
  raw(TouchPhase::Moved, {1e30f, -1e30f});
  ASSERT_TRUE(man->isValid);
  for (const glm::vec3& p : man->fingerPositions) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  raw(TouchPhase::Ended, {nan, nan});
  EXPECT_FALSE(man->isValid);
  EXPECT_FALSE(man->findedToilet);

  Down({0, 0});
  Down({0.2f, 0});  // a second touch-down starts afresh
  EXPECT_EQ(man->fingerPositions.size(), 1u);
  Drag({{0, 0}, {4, 0}});
  EXPECT_TRUE(man->findedToilet);
}

// Facing follows the last stretch with a sideways part. A vertical one has no left or right, so
// the earlier facing stays, and a line that is vertical throughout keeps the initial 1.
TEST_F(CharacterControllerTest, TheWalkFacesTheWayOfTheLineAndKeepsItOnVerticalStretches) {
  struct Case {
    const char* name;
    std::vector<glm::vec2> line;  // ends in the goal at (0, 5)
    float facing;                 // local scale x on arrival
  };
  const std::vector<Case> cases = {
      {"right then up", {{0, 0}, {2, 0}, {2, 5}, {0, 5}}, -1},  // the last stretch goes left
      {"right then straight up", {{0, 0}, {1, 0}, {1, 5}}, 1},
      {"left then straight up", {{0, 0}, {-1, 0}, {-1, 5}}, -1},
      {"straight up", {{0, 0}, {0, 5}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelData level;
    level.goal = eTypeGoal::Door;
    level.characters = {Person(1, C::Male, {0, 0})};
    level.toilets = {Goal(G::Male, c.line.back(), {2.4f, 1.6f})};
    Load(level);
    CharacterController* man = Character(1);
    Drag(c.line);
    ASSERT_TRUE(man->findedToilet);
    // A little more than the three seconds a walk takes, so the facing is read after arrival.
    engine.Run(3.2f);
    EXPECT_EQ(man->gameObject()->localScale().x, c.facing);
  }
}

// One line is 2 units long and the other 14, so the second character has to walk seven times as
// fast for both to arrive together.
TEST_F(CharacterControllerTest, EveryWalkTakesThreeSecondsWhateverItsLength) {
  LevelData level;
  level.goal = eTypeGoal::Door;
  level.characters = {Person(1, C::Male, {-3, 6}), Person(2, C::Female, {-3, -6})};
  level.toilets = {Goal(G::Male, {-1, 6}), Goal(G::Female, {3, -6})};
  Load(level);
  Drag({{-3, 6}, {-1, 6}});                      // 2 units
  Drag({{-3, -6}, {-3, -2}, {3, -2}, {3, -6}});  // 14 units
  // The second line is the one that sets both off, so the clock starts here and not at the first.
  const float start = Time::time();
  RunUntilDecided(4);
  ASSERT_EQ(bus->Count(EventVariables::EndGame, true), 2);
  for (const BusRecord& r : bus->records)
    if (r.name == EventVariables::EndGame) {
      // Just over one frame of slack, because an arrival is noticed on a step and not between two.
      EXPECT_NEAR(r.time - start, 3.0f, kFrame * 1.01f);
    }
  EXPECT_TRUE(gm->currentLevel->won());
}

// Brush effects come from the game manager's pool; they switch themselves off a while after the
// finger lifts, and only then can a later line take them again.
TEST_F(CharacterControllerTest, TheBrushEffectIsReusedOnceItSwitchedItselfOff) {
  Resources::Register("Test/Brush", [] {
    auto o = Object::NewDetached("Brush");
    o->AddComponent<ParticleSystem>();
    o->AddComponent<AutoDisable>()->delay = 0.5f;
    return o;
  });
  gm->brushPSTemplates = {Resources::Load("Test/Brush")};
  LevelData level = OneCharacter();
  level.toilets = {Goal(G::Female, {4, 0})};  // nothing is accepted, so the man can draw again and again
  Load(level);
  CharacterController* man = Character(1);

  Drag({{0, 0}, {2, 0}});
  Handle<ParticleSystem> first = man->brushPS;
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->gameObject()->activeSelf());  // still fading out

  Down({0, 0});
  Handle<ParticleSystem> second = man->brushPS;
  EXPECT_NE(second.get(), first.get());
  EXPECT_LT(glm::length(second->gameObject()->position()), 1e-4f);
  Up({0, 0});

  engine.Run(0.6f);
  EXPECT_FALSE(first->gameObject()->activeSelf());
  EXPECT_FALSE(second->gameObject()->activeSelf());
  Down({0.2f, 0});
  EXPECT_EQ(man->brushPS.get(), first.get());
  EXPECT_TRUE(first->gameObject()->activeSelf());
  EXPECT_LT(glm::distance(first->gameObject()->position(), glm::vec3(0.2f, 0, 0)), 1e-4f);
  Up({0.2f, 0});
  EXPECT_EQ(gm->brushPSPool.size(), 2u);
}

}  // namespace
}  // namespace hh::game::test

namespace hh::game::test {
namespace {

// Whole levels, from the lines drawn to the win or the loss.
class DrawLevelPlayTest : public DrawLevelTest {};

TEST_F(DrawLevelPlayTest, ThreeCharactersSetOffTogetherWithTheThirdLineAndWinOnce) {
  LevelData level;
  level.goal = eTypeGoal::Toilet;
  level.characters = {Person(1, C::Male, {-3, 5}), Person(2, C::Female, {-3, 0}),
                      Person(3, C::Male, {-3, -5})};
  level.toilets = {Goal(G::Male, {3, 5}), Goal(G::Female, {3, 0}), Goal(G::Both, {3, -5})};
  LevelController* controller = Load(level, true);
  Drag({{-3, 5}, {3, 5}});
  Drag({{-3, 0}, {3, 0}});
  EXPECT_TRUE(gm->canControl);  // still drawing
  // Half a second with two of three lines done: the first character must not have moved when its
  // position is checked.
  engine.Run(0.5f);
  EXPECT_EQ(Character(1)->gameObject()->position(), glm::vec3(-3, 5, 0));
  Drag({{-3, -5}, {3, -5}});
  EXPECT_FALSE(gm->canControl);
  EXPECT_FALSE(gm->canControlUI);
  // The walk begins on a step after the last line, so one frame has to pass before anyone has left
  // the start.
  engine.Step(kFrame);
  for (int id : {1, 2, 3}) {
    EXPECT_GT(Character(id)->gameObject()->position().x, -3);
    EXPECT_EQ(Character(id)->skeletonAnimation->AnimationState().GetCurrent(0)->animationName(), "run");
  }

  RunUntilDecided(4);
  ASSERT_TRUE(controller->endGame);
  EXPECT_TRUE(controller->won());
  // Each arrival reports a win of its own, three in all, while the level ends once.
  EXPECT_EQ(bus->Count(EventVariables::EndGame, true), 3);
  EXPECT_EQ(bus->Count(EventVariables::EndGame, false), 0);
  EXPECT_GT(sounds.Count("Star3"), 0);  // three at once: the effects channel's repeat guard keeps one
  EXPECT_EQ(Effects("VFX/VFX_Confetti").size(), 3u);
  // At a toilet the winner is shown by the toilet, a little below it.
  EXPECT_EQ(Effects("VFX/VFX_Male_Win"), (std::vector<glm::vec3>{{3, 4, 0}, {3, -6, 0}}));
  // One unit below the goal at (3, 0) and 0.2 to its right. The men's effects sit one unit
  // straight below their goals: y 5 gives 4 and -5 gives -6.
  EXPECT_EQ(Effects("VFX/VFX_Female_Win"), (std::vector<glm::vec3>{{3.2f, -1, 0}}));
  for (int id : {1, 2, 3}) EXPECT_FALSE(Character(id)->skeletonAnimation->gameObject()->activeSelf());
}

// The two lines cross at (0, 0) halfway along; a third character walks far away.
LevelData TwoMeetOneWalksAlone() {
  LevelData level;
  level.goal = eTypeGoal::Door;
  level.characters = {Person(1, C::Male, {-3, -3}), Person(2, C::Female, {3, -3}),
                      Person(3, C::Male, {-3, 6})};
  level.toilets = {Goal(G::Male, {3, 3}), Goal(G::Female, {-3, 3}), Goal(G::Male, {3, 6})};
  return level;
}
// In the order of the characters. The first two lines are equally long and every walk takes the
// same time, so those two are at the crossing at the same moment.
const std::vector<std::vector<glm::vec2>> kTwoMeetLines = {
    {{-3, -3}, {3, 3}}, {{3, -3}, {-3, 3}}, {{-3, 6}, {3, 6}}};

// The trap spans x -0.2 to 0.2 and the body reaches 0.4 ahead of its centre, so the two touch with
// the man's centre at x -0.6. The hazard case expects the effect around that x.
LevelData ASpikeOnTheWay() {
  LevelData level;
  level.goal = eTypeGoal::Door;
  level.characters = {Person(1, C::Male, {-3, 0})};
  level.toilets = {Goal(G::Male, {3, 0})};
  level.traps = {Box({0, 0}, {0.4f, 0.4f})};
  return level;
}

// One way to lose a level: what to load and draw, and what must be heard and seen. The level is a
// function, so it is built when the test runs.
struct HazardLoss {
  const char* what;
  LevelData (*level)();
  std::vector<std::vector<glm::vec2>> lines;
  bool rigged;
  std::vector<std::string> sounds;  // one of them plays, once
  const char* effect;               // shown once, where the touch was
  // The expected place of the effect and how far off it may be, separately for x and y.
  glm::vec2 at, within;
};

// DrawLevelTest already brings the test base class, so the parameter comes through
// WithParamInterface; TestWithParam would bring a second one.
class HazardLossTest : public DrawLevelTest, public ::testing::WithParamInterface<HazardLoss> {};

TEST_P(HazardLossTest, LosesTheLevelOnceWithItsSoundAndEffectWhereItHappened) {
  const HazardLoss& c = GetParam();
  LevelController* controller = Load(c.level(), c.rigged);
  for (const auto& line : c.lines) Drag(line);
  RunUntilDecided(4);
  ASSERT_TRUE(controller->endGame);
  EXPECT_FALSE(controller->won());
  // Two characters meeting are both part of it, yet one loss may be reported.
  EXPECT_EQ(bus->Count(EventVariables::EndGame, false), 1);
  // Summed over the possible sounds: any of them will do, but together they must have played
  // exactly once.
  int played = 0;
  for (const std::string& name : c.sounds) played += sounds.Count(name);
  EXPECT_EQ(played, 1);
  const auto shown = Effects(c.effect);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NEAR(shown[0].x, c.at.x, c.within.x);
  EXPECT_NEAR(shown[0].y, c.at.y, c.within.y);
}

INSTANTIATE_TEST_SUITE_P(Hazards, HazardLossTest,
                         ::testing::Values(HazardLoss{"TwoCharactersMeeting",
                                                      TwoMeetOneWalksAlone,
                                                      kTwoMeetLines,
                                                      true,
                                                      {"Combat"},
                                                      "VFX/VFX_Fighting",
                                                      {0, 0},
                                                      {0.05f, 0.6f}},
                                           // Where the body's edge met the trap's.
                                           HazardLoss{"ASpike",
                                                      ASpikeOnTheWay,
                                                      {{{-3, 0}, {3, 0}}},
                                                      false,
                                                      {"Hit 3", "Hit 4", "Hit 5"},
                                                      "VFX/VFX_Trap",
                                                      {-0.6f, 0},
                                                      {0.15f, 1}}),
                         [](const ::testing::TestParamInfo<HazardLoss>& info) {
                           // The text becomes part of the test's name, where googletest takes
                           // letters, digits and underscores, hence no spaces in it.
                           return std::string(info.param.what);
                         });

TEST_F(DrawLevelPlayTest, AfterALossEveryoneStopsWhereItFoundThemAndNobodyArrives) {
  Load(TwoMeetOneWalksAlone(), true);
  for (const auto& line : kTwoMeetLines) Drag(line);
  RunUntilDecided(4);
  ASSERT_TRUE(gm->currentLevel->endGame);

  const glm::vec3 third = Character(3)->gameObject()->position();
  // The other two meet by halfway at the latest, when the third is at about x 0. Below 1.5 means
  // it was stopped well before its goal at x 3.
  EXPECT_LT(third.x, 1.5f);
  // Nearly a second more would carry a walking character about 1.8 units on, so an unchanged
  // position means it really stopped.
  engine.Run(0.9f);
  EXPECT_EQ(Character(3)->gameObject()->position(), third);
  for (int id : {1, 2, 3}) EXPECT_TRUE(Character(id)->endgame);
  EXPECT_EQ(bus->Count(EventVariables::EndGame, true), 0);
  // The two that met are out of sight, with the fighting effect in their place.
  EXPECT_FALSE(Character(1)->skeletonAnimation->gameObject()->activeSelf());
  EXPECT_FALSE(Character(2)->skeletonAnimation->gameObject()->activeSelf());
  EXPECT_TRUE(Character(3)->skeletonAnimation->gameObject()->activeSelf());  // stopped, still in sight

  // A trap that reaches a stopped character now hides it quietly.
  Object* trap = Object::Create("Trap", gm->currentLevel->gameObject());
  // Set up by hand on the stopped character, as a tagged trigger box, since nobody walks into a
  // trap any more.
  trap->SetTag("Trap");
  trap->SetPosition(third);
  trap->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
  engine.Run(0.05f);
  // Still the one loss from the meeting: the trap adds no event, effect or sound once the level is
  // decided.
  EXPECT_EQ(bus->Count(EventVariables::EndGame, false), 1);
  EXPECT_TRUE(Effects("VFX/VFX_Trap").empty());
  EXPECT_EQ(sounds.Count("Hit 3") + sounds.Count("Hit 4") + sounds.Count("Hit 5"), 0);
  EXPECT_FALSE(Character(3)->skeletonAnimation->gameObject()->activeSelf());
}

// The hidden body leaves a stand-in: the same look in the "hurt" pose, thrown apart from whoever it
// bumped into, or rattled on the spot by a trap; a character stopped elsewhere gets none.
TEST_F(DrawLevelPlayTest, TheBumpedAndTheTrappedShowTheirHurtThenTheLoseCard) {
  struct Case {
    const char* what;
    LevelData (*level)();
    std::vector<std::vector<glm::vec2>> lines;
    std::vector<int> hurt;  // characters that react
    float apart;            // how much further apart the first two end up
  };
  const Case cases[] = {{"Bump", TwoMeetOneWalksAlone, kTwoMeetLines, {1, 2}, 0.7f},
                        {"Spike", ASpikeOnTheWay, {{{-3, 0}, {3, 0}}}, {1}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(c.level(), true);
    for (const auto& line : c.lines) Drag(line);
    RunUntilDecided(4);
    ASSERT_TRUE(gm->currentLevel && gm->currentLevel->endGame);
    engine.Run(0.05f);
    std::vector<Object*> shown;
    for (auto& handle : gm->currentLevel->characterControllers) {
      CharacterController* ch = handle.get();
      Object* hurt = ch->gameObject()->FindDeep("Hurt");
      const bool reacts = std::count(c.hurt.begin(), c.hurt.end(), ch->ID) > 0;
      ASSERT_EQ(hurt != nullptr, reacts) << ch->ID;
      if (!hurt) continue;
      EXPECT_FALSE(ch->skeletonAnimation->gameObject()->activeSelf());
      auto* rig = hurt->GetComponent<SkeletonAnimation>();
      EXPECT_EQ(rig->AnimationState().GetCurrent(0)->animationName(), "hurt");
      EXPECT_EQ(rig->skeleton().skinName(), ch->skeletonAnimation->skeleton().skinName());
      EXPECT_EQ(rig->skeleton().FindSlot("face")->attachmentName, "ouch");
      shown.push_back(hurt);
    }
    // The hidden bodies stay where they were hit.
    auto body = [&](int i) { return shown[i]->parent()->FindDeep("Body")->position(); };
    engine.Run(CharacterController::kReactSeconds);
    if (shown.size() > 1)
      EXPECT_NEAR(glm::distance(shown[0]->position(), shown[1]->position()) - glm::distance(body(0), body(1)),
                  c.apart, 0.02f);
    else
      EXPECT_NEAR(glm::distance(shown[0]->position(), body(0)), 0, 1e-3f) << "back where it was hit";
    EXPECT_EQ(bus->Count(EventVariables::EndGame, false), 1);
    bus->records.clear();
  }
}

TEST_F(DrawLevelPlayTest, GoldOnTheWayIsCountedAndTakenAway) {
  LevelData level;
  level.goal = eTypeGoal::Door;
  level.characters = {Person(1, C::Male, {-3, 0})};
  level.toilets = {Goal(G::Male, {3, 0})};
  LevelData::Gold gold;
  // Half a unit above the line, so it is the body passing by that picks it up, not the line
  // itself.
  gold.position = {0, 0.5f};
  level.gold = {gold};
  LevelController* controller = Load(level);
  Drag({{-3, 0}, {3, 0}});
  RunUntilDecided(4);
  EXPECT_TRUE(controller->won());
  EXPECT_EQ(gm->toiletGold, 1);
  EXPECT_EQ(sounds.Count("Coin"), 1);
  EXPECT_EQ(Effects("VFX/VFX_ToiletGold"), (std::vector<glm::vec3>{{0, 0.5f, 0}}));
  // The object must be gone as well, or the same gold could be counted again.
  EXPECT_EQ(controller->gameObject()->Find("Gold"), nullptr);
}

// Pets face the other way at rest, spin 180 degrees for every unit they travel and celebrate at
// the end.
TEST_F(DrawLevelPlayTest, APetSpinsAsItWalksAndCelebratesAtTheEnd) {
  // Set before loading, because the character gets its pet rig and looks while the level is being
  // set up.
  gm->petModeOn = true;
  LevelData level;
  level.goal = eTypeGoal::Door;
  level.characters = {Person(1, C::Female, {-1.5f, 0})};
  level.toilets = {Goal(G::Female, {1.5f, 0}, {0.6f, 1.6f})};
  Load(level, true);
  CharacterController* pet = Character(1);
  EXPECT_EQ(pet->skeletonAnimation->skeleton().data().name, gm->petSDA->name());  // a woman no more
  // The worn set's girl, with the walking looks of sex 0 that every pet wears.
  EXPECT_EQ(pet->skeletonAnimation->skeleton().skinName(), gm->currentPetSkinData().skinNames.at(1));
  EXPECT_EQ(pet->skeletonAnimation->skeleton().FindSlot("m")->attachmentName, "m_drop");
  // Pets start mirrored, so walking right keeps -1 where a person would have 1.
  EXPECT_EQ(pet->scaleX, -1);
  EXPECT_EQ(pet->gameObject()->localScale().x, -1);
  Drag({{-1.5f, 0}, {1.5f, 0}});
  ASSERT_TRUE(pet->findedToilet);
  // Measured along the stored points, because those are what the pet walks, and the expected turn
  // depends on the length.
  float length = 0;
  for (size_t i = 1; i < pet->fingerPositions.size(); ++i)
    length += glm::distance(pet->fingerPositions[i - 1], pet->fingerPositions[i]);

  const float start = Time::time();
  while (Time::time() < start + 1.0f - kFrame / 2) engine.Step(kFrame);
  // A third of the way: 180 degrees a unit over a third of the length.
  const float turned = pet->centerTrfm->localEulerZ() - 180 * length / 3;
  // Angles are compared modulo a full turn, since the local angle may come back in another range.
  // For a line of 3 units, one second is 1 unit and so 180 degrees.
  EXPECT_NEAR(std::remainder(turned, 360.0f), 0, 4);  // within a frame's turn
  EXPECT_EQ(pet->gameObject()->localScale().x, -1);   // walking right, mirrored like at rest

  RunUntilDecided(3);
  ASSERT_TRUE(gm->currentLevel->won());
  // However many turns the walk made, the pet ends upright, so the win animation is not shown
  // tilted.
  EXPECT_NEAR(pet->centerTrfm->localEulerZ(), 0, 1e-3f);
  EXPECT_EQ(pet->skeletonAnimation->AnimationState().GetCurrent(0)->animationName(), "win");
  EXPECT_TRUE(pet->skeletonAnimation->gameObject()->activeSelf());  // a door: the pet stays in sight
  // Home: the set's arrival look, and the urgent drop gone.
  const auto home = gm->GetPetHomeAttachments(gm->petModData.currentSkinId);
  ASSERT_FALSE(home.empty());
  for (const auto& [slot, attachment] : home)
    EXPECT_EQ(pet->skeletonAnimation->skeleton().FindSlot(slot)->attachmentName, attachment) << slot;
  EXPECT_EQ(pet->skeletonAnimation->skeleton().FindSlot("m")->attachmentName, "");
}

}  // namespace
}  // namespace hh::game::test
