#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/gameplay/draw/level_controller.h"

namespace hh::game {

// A collider outline as a level file gives it: a box, a circle or a polygon around `position`.
struct LevelShape {
  enum class Kind { Box, Circle, Polygon };
  Kind kind = Kind::Box;
  glm::vec2 position{0};
  float rotation = 0;  // degrees, counter-clockwise
  glm::vec2 size{1};
  float radius = 0.5f;
  std::vector<glm::vec2> points;  // relative to position
};

// One drawing level as read from its file. World coordinates, y up; the level's root sits at
// the origin. Enumerations keep the numbers the file's names stand for.
struct LevelData {
  struct Character {
    int ID = 0;
    int type = 0;  // eTypeCharacter
    glm::vec2 position{0};
    std::vector<glm::vec2> hint;  // the solution line, from the character to its goal
    // An obvious wrong line the level must not forgive; empty when the file gives none.
    std::vector<glm::vec2> wrong;
  };
  struct Toilet {
    int type = 0;  // eTypeToilet
    glm::vec2 position{0};
    glm::vec2 size{1.2f, 1.6f};
  };
  struct Gold {
    glm::vec2 position{0};
    float radius = 0.35f;
  };
  struct Car {
    glm::vec2 position{0};
    glm::vec2 targetPos{0};
    glm::vec2 size{1.6f, 0.9f};
  };
  struct Switch {
    int type = 0;  // eTypeSwitch
    glm::vec2 position{0};
    glm::vec2 size{0.8f, 0.4f};
    LevelShape door;
    glm::vec2 doorTargetPos{0};
  };
  struct Monster {
    int type = 0;  // eTypeMonster
    glm::vec2 position{0};
    float radius = 1;  // wake-up distance
    float bodyRadius = 0.45f;
    std::string walkClip;
    // What makes the monster come out after it hid itself: a time after the level loaded, or
    // the moment the characters set off. Neither: it stays hidden.
    float wakeAfter = -1;
    bool wakeOnWalk = false;
  };

  std::string file;  // where it came from, for messages
  std::string name;
  game::eTypeGoal goal = game::eTypeGoal::Toilet;
  bool hintVisible = false;
  std::vector<Character> characters;
  std::vector<Toilet> toilets;
  std::vector<LevelShape> blockers;
  std::vector<LevelShape> traps;
  std::vector<Gold> gold;
  std::vector<Car> cars;
  std::vector<Switch> switches;
  std::vector<Monster> monsters;

  // The hint lines, one per character in file order.
  std::vector<std::vector<glm::vec2>> Solution() const {
    std::vector<std::vector<glm::vec2>> lines;
    for (const Character& c : characters) lines.push_back(c.hint);
    return lines;
  }
  // The solution with the wrong lines put in; empty when no character has one.
  std::vector<std::vector<glm::vec2>> WrongAttempt() const {
    std::vector<std::vector<glm::vec2>> lines;
    bool any = false;
    for (const Character& c : characters) {
      any = any || !c.wrong.empty();
      lines.push_back(c.wrong.empty() ? c.hint : c.wrong);
    }
    return any ? lines : std::vector<std::vector<glm::vec2>>{};
  }
};

}  // namespace hh::game
