#pragma once

#include <cstdint>

#include "engine/render/ink_bounds.h"

namespace hh {

// A premultiplied ARGB32 image, read only. Its outermost row and column of pixels must be clear:
// a sample that reaches past the image then needs no test.
struct SpriteImage {
  const uint8_t* pixels = nullptr;
  int width = 0, height = 0, stride = 0;
};

// Lays `sprite` over `target` (premultiplied ARGB32) turned and scaled: target pixel (x, y) shows
// the sprite at `map`(x, y) = (xx x + xy y + x0, yx x + yy y + y0), in pixels with their corners
// on whole numbers, sampled bilinearly and scaled by `alpha` (0..255), inside `clip` only.
// Pixman's own sampling (its weights and rounding), but only along each row's part that meets the
// sprite: a turned sprite composited by pixman costs every pixel of its bounding box.
struct SpriteMap {
  double xx = 1, yx = 0, xy = 0, yy = 1, x0 = 0, y0 = 0;
};
void BlendTurnedSprite(uint8_t* target, int targetStride, const PixelBox& clip, const SpriteImage& sprite,
                       const SpriteMap& map, int alpha);

}  // namespace hh
