#pragma once

#include <vector>

#include "engine/render/color.h"

namespace hh::game {

// A colour gradient over evenly spaced stops.
class ColorBlinking {
 public:
  std::vector<Color> Colors;

  // t from 0 to 1 runs from the first stop to the last.
  Color GetColor(float t) const;
  // t from 0 to 1 runs through every stop and back to the first, for looping blinks.
  Color GetColorLoop(float t) const;

 private:
  Color Blend(float x) const;
};

}  // namespace hh::game
