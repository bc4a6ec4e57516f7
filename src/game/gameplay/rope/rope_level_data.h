#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace hh::game {

// One Rope Rescue level as read from its file. World coordinates, y up, the level's root at the
// origin.
struct RopeLevelData {
  // An obstacle, trap or pickup outline: one or more closed paths around `position`, turned by
  // `rotation` degrees. Boxes and circles arrive here already as paths.
  struct Shape {
    glm::vec2 position{0};
    float rotation = 0;
    std::vector<std::vector<glm::vec2>> paths;
    std::string look;  // the picture an obstacle wears, "" for the plain block
  };
  struct Laser {
    glm::vec2 position{0};
    float rotation = 0;  // degrees: the beam's way
  };
  struct Gold {
    glm::vec2 position{0};
    float radius = 0.35f;
  };
  struct Rope {
    float lineWidth2 = 0.1f;
    float segmentDistance = 0.1f;
    float hemDistance = 0.1f;
    float DragDistance = 0.1f;
  };

  std::string file;
  std::string name;
  bool hintVisible = false;
  glm::vec2 home{0};  // the exit point, where the rope is tied
  float initAngle = 0;
  bool dirLeftCharacter = false;
  float admissionRadius = 0.4f;
  glm::vec2 goal{0};
  glm::vec2 toilet{0};
  bool dirLeftToilet = false;
  int eTypeCharacter = 0;
  int hp = 1;
  std::vector<Shape> obstacles;
  std::vector<Shape> traps;
  std::vector<Laser> lasers;
  std::vector<Gold> gold;
  Rope rope;
  std::vector<glm::vec2> hint;   // the solution: the path a finger drags, from the rope's end to the goal
  std::vector<glm::vec2> wrong;  // a drag that must not win; empty when the file gives none

  // Where the rope's end stands when the level starts: one unit out of the home.
  glm::vec2 NavigatorStart() const;
};

}  // namespace hh::game
