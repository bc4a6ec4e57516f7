#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/render/draw_list.h"

namespace hh {

// A box of whole image pixels, [x0, x1) by [y0, y1).
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  bool empty() const { return x1 <= x0 || y1 <= y0; }
  int width() const { return empty() ? 0 : x1 - x0; }
  int height() const { return empty() ? 0 : y1 - y0; }
  PixelBox United(const PixelBox& o) const;
  PixelBox Clipped(int width, int height) const;
  bool operator==(const PixelBox&) const = default;
};

// Every pixel that commands [first, last) of `list` may touch, inside the transforms `open` left
// open by earlier commands: wide enough for stroke joins and anti-aliasing. nullopt when it
// cannot be told (text, whose shaped size only the rasteriser knows, or numbers past reason).
// How far past its path a stroke in this style may put ink, in the path's units.
float StrokeReach(const StrokeStyle& style);

std::optional<PixelBox> InkBounds(const DrawList& list, size_t first, size_t last,
                                  const std::vector<Affine2>& open);

}  // namespace hh
