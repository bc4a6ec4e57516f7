/*
 * Loads a level where one walker's line can run over a switch while the other's is barred by a
 * door, and steps the game until it is decided. Pressing the switch disables the door's collider
 * at once and slides the door to its target, so the result of the level tells whether the press
 * happened in time. Another case presses by direct call and then checks that a later touch moves
 * nothing.
 */
#include "game/gameplay/draw/switch_door.h"

#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "game/gameplay/draw/draw_fixture.h"

namespace hh::game::test {
namespace {

using C = eTypeCharacter;
using G = eTypeToilet;

class SwitchDoorTest : public DrawLevelTest {};

// The man crosses x 0 at 1.5 s; the woman reaches the door at x 1.5 at about 2.25 s.
LevelData DoorLevel(glm::vec2 switchAt) {
  LevelData level;
  level.goal = eTypeGoal::Door;
  level.characters = {Person(1, C::Male, {-3, -5}), Person(2, C::Female, {-3, 3})};
  level.toilets = {Goal(G::Male, {3, -5}), Goal(G::Female, {3, 3})};
  LevelData::Switch sw;
  sw.position = switchAt;
  sw.door = Box({1.5f, 3}, {0.3f, 2.4f});
  sw.doorTargetPos = {1.5f, 6};
  level.switches = {sw};
  return level;
}

TEST_F(SwitchDoorTest, ASwitchPressedOnTheWayOpensTheDoorForAnotherWalker) {
  struct Case {
    const char* name;
    glm::vec2 switchAt;
    bool won;
  };
  // The man walks along y -5, so the switch at y -5 is pressed, while the one at y -2 lies 3 units
  // off his line and the closed door costs the level.
  for (Case c : {Case{"on the man's way", {0, -5}, true}, Case{"off his way", {0, -2}, false}}) {
    SCOPED_TRACE(c.name);
    LevelController* controller = Load(DoorLevel(c.switchAt));
    Handle<SwitchDoor> sw = controller->GetComponentInChildren<SwitchDoor>();
    Drag({{-3, -5}, {3, -5}});
    Drag({{-3, 3}, {3, 3}});
    const float start = Time::time();

    // The way is open the moment the switch is pressed, well before the door has slid away.
    while (!sw->activation && !controller->endGame) engine.Step(kFrame);
    if (sw->activation) {
      // He covers 6 units in 3 s, so going from x -3 to -0.8 takes 2.2 / 2 = 1.1 s.
      EXPECT_NEAR(Time::time() - start, 1.1f, 0.1f);  // the man's edge meets the switch's at x -0.8
      EXPECT_FALSE(sw->door->GetComponent<Collider2D>()->enabled());
      EXPECT_NE(sw->door->localPosition(), glm::vec3(1.5f, 6, 0));
    }
    RunUntilDecided(4);
    ASSERT_TRUE(controller->endGame);
    EXPECT_EQ(controller->won(), c.won);
    EXPECT_EQ(sw->activation, c.won);
    if (c.won) {
      EXPECT_EQ(sw->door->localPosition(), glm::vec3(1.5f, 6, 0));
    }
  }
}

TEST_F(SwitchDoorTest, OnlyTheFirstPressCounts) {
  LevelController* controller = Load(DoorLevel({0, -5}));
  auto* sw = controller->GetComponentInChildren<SwitchDoor>();
  sw->Activation();
  engine.Run(0.3f);
  ASSERT_EQ(sw->door->localPosition(), glm::vec3(1.5f, 6, 0));
  // The door is put back by hand so that a second press would show: the first one moved it to y 6
  // within the same 0.3 s.
  sw->door->SetLocalPosition({1.5f, 3, 0});
  Object* walker = Object::Create("Walker");
  walker->SetTag("Player");
  walker->SetPosition({0, -5, 0});
  walker->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
  engine.Run(0.3f);
  EXPECT_EQ(sw->door->localPosition(), glm::vec3(1.5f, 3, 0));
}

}  // namespace
}  // namespace hh::game::test
