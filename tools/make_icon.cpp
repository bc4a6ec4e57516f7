// Draws the game's icon (game/art/app_icon, the window's icon too) at every size asked for.
//
//   make_icon OUT_DIR SIZE...     writes OUT_DIR/SIZE.png for each size

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/render/cairo_rasterizer.h"
#include "game/art/app_icon.h"
#include "game/art/art_setup.h"

namespace {

using namespace hh;

std::string Icon(const std::string& path, int size) {
  CairoRasterizer r;
  r.SetQuality(CairoRasterizer::Quality::Best);
  return r.DrawToPng(game::art::AppIcon(size), size, size, path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_icon OUT_DIR SIZE...\n");
    return 2;
  }
  hh::game::art::RegisterArt();
  int failures = 0;
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 16 || size > 1024) {
      std::fprintf(stderr, "make_icon: size %s is not between 16 and 1024\n", argv[i]);
      ++failures;
      continue;
    }
    if (std::string err = Icon(std::string(argv[1]) + "/" + argv[i] + ".png", size); !err.empty()) {
      std::fprintf(stderr, "make_icon: %s\n", err.c_str());
      ++failures;
    }
  }
  return failures ? 1 : 0;
}
