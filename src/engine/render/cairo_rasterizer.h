#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/ink_bounds.h"
#include "engine/render/sprite_cache.h"

namespace hh {

// Draws DrawLists with Cairo, anti-aliased, text in DejaVu Sans. Keeps the paths it built for
// each picture for as long as the picture lives, so a frame of unchanged art only replays them.
class CairoRasterizer {
 public:
  // Fast is for the window, Best for pictures people study (snapshots).
  enum class Quality { Fast, Best };

  CairoRasterizer();
  ~CairoRasterizer();
  CairoRasterizer(const CairoRasterizer&) = delete;
  CairoRasterizer& operator=(const CairoRasterizer&) = delete;

  // Into premultiplied 32-bit ARGB pixels, native endian (SDL_PIXELFORMAT_ARGB8888), whose rows
  // are `stride` bytes apart. The image is cleared to transparent first. `pixelsKept` says the
  // pixels still hold the last frame this rasteriser drew into them (a window's own surface, not
  // a texture that forgets), so only what changed since need be painted.
  void Draw(const DrawList& list, uint8_t* pixels, int width, int height, int stride,
            bool pixelsKept = false);
  // Into an image the rasteriser owns; pixels are 0xAARRGGBB, premultiplied, row after row.
  const std::vector<uint32_t>& DrawToImage(const DrawList& list, int width, int height);
  // "" or an error.
  std::string DrawToPng(const DrawList& list, int width, int height, const std::string& path);

  void SetQuality(Quality quality);
  size_t cachedPictureCount() const;

  // Keeps the still parts of the picture from frame to frame (on by default): the commands
  // before the first and after the last that changed since the last frame are copied from
  // images kept for them instead of drawn again. Off draws every frame whole.
  void SetLayers(bool on);
  // Draws each picture through a sprite rasterised at the scale it is shown at, composited under
  // its transform (on by default). Off draws every picture's paths every time.
  void SetSprites(bool on);
  // The bound on the sprites' pixels, in bytes.
  void SetSpriteMemory(size_t bytes);
  SpriteCache::Stats spriteStats() const;

  // What the last Draw did, in commands.
  struct FrameWork {
    size_t drawn = 0;       // drawn with Cairo, into the image or into a kept layer
    size_t fromLayers = 0;  // copied from kept layers
    int layersRedrawn = 0;
    PixelBox changed;  // the pixels painted; outside them the image is as it was
  };
  FrameWork lastFrameWork() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The current world and the screen layers through the main camera: for the window's image...
void RenderFrame(uint8_t* pixels, int width, int height, int stride);

// ...and for snapshots, at the best quality. "" or an error.
std::string RenderFrameToPng(const std::string& path, int width, int height);

// The same in two halves, so a frame that looks like the last one drawn costs no drawing:
// BuildFrame collects the scene and says whether it differs from the last RasterizeFrame (or
// the size changed); RasterizeFrame then paints what BuildFrame collected.
// `pixelsKept` as for CairoRasterizer::Draw; LastFrameChange says which pixels the last
// RasterizeFrame painted, so only those need be shown again.
bool BuildFrame(int width, int height);
void RasterizeFrame(uint8_t* pixels, int width, int height, int stride, bool pixelsKept = false);
PixelBox LastFrameChange();
// The sprites of the frames' rasteriser, for `--stats`.
SpriteCache::Stats FrameSpriteStats();

// Straight-alpha RGBA of a premultiplied ARGB pixel, for tests and tools.
Color UnpackPixel(uint32_t argb);

}  // namespace hh
