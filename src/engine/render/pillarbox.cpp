/*
 * Composes the picture of a window that the game does not fill: a sky-coloured backdrop in the
 * bands and the game's frame in the viewport. RenderWindowToPng draws the game at viewport size,
 * paints the backdrop into a Cairo surface of window size, copies the game's rows over it and
 * writes the PNG.
 */
#include "engine/render/pillarbox.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <cairo.h>

#include "engine/render/cairo_rasterizer.h"
#include "engine/render/draw_list.h"
#include "engine/render/frame_builder.h"
#include "engine/scene/world.h"

namespace hh {
namespace {

uint32_t Pack(float r, float g, float b) {
  // Clamped, then rounded by adding a half before the cut: 0.45 gives 114.75, so 115.
  auto c = [](float v) { return uint32_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return 0xff000000u | (c(r) << 16) | (c(g) << 8) | c(b);
}

}  // namespace

void PaintBackdrop(uint8_t* pixels, int width, int height, int stride, const Viewport& view) {
  if (!pixels || width <= 0 || height <= 0) return;
  const int left = std::clamp(view.x, 0, width), right = std::clamp(view.x + view.width, 0, width);
  // The home screen's sky, deeper towards the bottom, with a soft shade where it meets the game.
  constexpr float kShade = 28;
  for (int y = 0; y < height; ++y) {
    const float t = float(y) / float(std::max(height - 1, 1));
    const float r = 0.45f - 0.13f * t, g = 0.70f - 0.14f * t, b = 0.86f - 0.10f * t;
    auto* row = reinterpret_cast<uint32_t*>(pixels + size_t(y) * size_t(stride));
    for (int x = 0; x < width; ++x) {
      if (x >= left && x < right && y >= view.y && y < view.y + view.height) {
        // Jumps to the viewport's last column; the loop's own increment then lands on `right`.
        x = right - 1;
        continue;
      }
      // Beside the viewport this is 1 for the nearest column on either side, where k is about
      // 0.76; from 28 pixels out k is 1, the plain sky.
      const float d = x < left ? float(left - x) : float(x - right + 1);
      const float k = 1.0f - 0.25f * std::max(0.0f, 1.0f - d / kShade);
      row[x] = Pack(r * k, g * k, b * k);
    }
  }
}

std::string RenderWindowToPng(const std::string& path, int width, int height) {
  const Viewport view = Viewport::For(width, height);
  if (view.fillsWindow(width, height)) return RenderFrameToPng(path, width, height);
  World* world = World::CurrentOrNull();
  if (!world) return "no world to render";
  DrawList list;
  FrameBuilder::BuildMain(*world, view.width, view.height, list);
  CairoRasterizer rasterizer;
  rasterizer.SetQuality(CairoRasterizer::Quality::Best);
  const std::vector<uint32_t>& game = rasterizer.DrawToImage(list, view.width, view.height);
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // Cairo needs a flush before its pixels are touched directly and a mark_dirty afterwards, or it
  // may work from stale contents.
  cairo_surface_flush(out);
  PaintBackdrop(cairo_image_surface_get_data(out), width, height, cairo_image_surface_get_stride(out), view);
  uint8_t* into = ViewportPixels(cairo_image_surface_get_data(out), cairo_image_surface_get_stride(out), view);
  // Row by row, because the surface's stride may be wider than the game's rows; stops early if the
  // game image holds fewer rows than the viewport.
  for (int y = 0; y < view.height && size_t(y + 1) * size_t(view.width) <= game.size(); ++y)
    std::copy_n(game.data() + size_t(y) * size_t(view.width), view.width,
                reinterpret_cast<uint32_t*>(into + size_t(y) * size_t(cairo_image_surface_get_stride(out))));
  cairo_surface_mark_dirty(out);
  const cairo_status_t status = cairo_surface_write_to_png(out, path.c_str());
  cairo_surface_destroy(out);
  return status == CAIRO_STATUS_SUCCESS ? "" : std::string("cannot write ") + path;
}

}  // namespace hh
