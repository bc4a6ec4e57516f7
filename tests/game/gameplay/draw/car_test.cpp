/*
 * Steps a level with one car through three legs of its route and compares position and facing with
 * a steady drive.
 */
#include "game/gameplay/draw/car.h"

#include <gtest/gtest.h>

#include "game/gameplay/draw/draw_fixture.h"

namespace hh::game::test {
namespace {

class CarTest : public DrawLevelTest {};

TEST_F(CarTest, DrivesBackAndForthEveryTwoSecondsTurningAtEachEnd) {
  LevelData level;
  LevelData::Car car;
  car.position = {-2, 0};
  car.targetPos = {2, 0};
  level.cars = {car};
  LevelController* controller = Load(level);
  Object* body = controller->GetComponentInChildren<Car>()->gameObject();
  const float start = Time::time();
  auto at = [&](float t) {
    while (Time::time() < start + t - kFrame / 2) engine.Step(kFrame);
  };
  struct Check {
    float t, x, facing;
  };
  // Four units in two seconds is 2 units a second. At 2.1 s the car has turned and come back 0.2
  // from x 2: 1.8, facing -1.
  for (Check c : {Check{1, 0, 1}, Check{2.1f, 1.8f, -1}, Check{3, 0, -1}, Check{4.1f, -1.8f, 1},
                  Check{6.1f, 1.8f, -1}}) {
    at(c.t);
    EXPECT_NEAR(body->position().x, c.x, 0.1f) << "at " << c.t << " s";
    EXPECT_EQ(body->localScale().x, c.facing) << "at " << c.t << " s";
  }
}

}  // namespace
}  // namespace hh::game::test
