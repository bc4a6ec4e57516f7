#include "platform/sdl/window_icon.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/render/cairo_rasterizer.h"
#include "game/art/app_icon.h"
#include "game/art/art_setup.h"

namespace hh::platform {

void SetWindowIcon(SDL_Window* window) {
  constexpr int kSize = 64;  // what window managers show in title bars and switchers, and scale down well
  game::art::RegisterArt();
  CairoRasterizer rasterizer;
  rasterizer.SetQuality(CairoRasterizer::Quality::Best);
  std::vector<uint32_t> pixels = rasterizer.DrawToImage(game::art::AppIcon(kSize), kSize, kSize);
  // Cairo's pixels are premultiplied; SDL's icon wants straight alpha.
  for (uint32_t& p : pixels) {
    const uint32_t a = p >> 24;
    if (a == 0 || a == 255) continue;
    auto channel = [&](int shift) { return std::min<uint32_t>(255, ((p >> shift & 0xff) * 255 + a / 2) / a); };
    p = a << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
  }
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kSize, kSize, 32, kSize * 4,
                                                         SDL_PIXELFORMAT_ARGB8888);
  if (!icon) return;  // a window without an icon is still a window
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace hh::platform
