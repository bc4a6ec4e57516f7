#pragma once

#include <vector>

#include "engine/render/color.h"

namespace hh {

// A tile that repeats along a line, drawn as bands across it: our vector stand-in for a bitmap.
// `width` and `height` are its nominal pixel size; along a line one tile spans
// width / height line widths, as a bitmap of that shape would.
struct Texture {
  struct Band {
    float from = 0, to = 0.5f;  // along the tile, 0..1
    Color color;
  };
  int width = 64, height = 64;
  std::vector<Band> bands;
};

}  // namespace hh
