#pragma once

#include <string>

namespace hh {
class Object;
}

namespace hh::game {

// The attic every rope level is played in, drawn far behind the pieces.
class RopeBackdrop {
 public:
  static constexpr int kSortingOrder = -1000;

  // Only when the game's art is drawn (tools without it get none).
  static Object* Add(Object* levelRoot, const std::string& resourcePath);
};

}  // namespace hh::game
