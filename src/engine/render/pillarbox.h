#pragma once

#include <cstdint>
#include <string>

#include "engine/input/viewport.h"
#include "engine/render/ink_bounds.h"

namespace hh {

// A portrait game in a wider window: the game's frame in its viewport (engine/input/viewport.h)
// and a backdrop over the rest, for the window and for snapshots alike.
//
// Paints the backdrop into the bands of a window image outside `view` (ARGB8888 rows `stride`
// bytes apart); the viewport's own pixels are left alone.
void PaintBackdrop(uint8_t* pixels, int width, int height, int stride, const Viewport& view);
// Where the viewport's pixels start in such an image.
inline uint8_t* ViewportPixels(uint8_t* pixels, int stride, const Viewport& view) {
  return pixels + size_t(view.y) * size_t(stride) + size_t(view.x) * 4;
}
// A box of the viewport's pixels as a box of the window's.
inline PixelBox InWindow(const PixelBox& box, const Viewport& view) {
  if (box.empty()) return box;
  return {box.x0 + view.x, box.y0 + view.y, box.x1 + view.x, box.y1 + view.y};
}
// The current frame as a window of this size shows it, as a PNG. "" or an error.
std::string RenderWindowToPng(const std::string& path, int width, int height);

}  // namespace hh
