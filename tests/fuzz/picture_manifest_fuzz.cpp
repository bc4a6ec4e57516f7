#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/cairo_rasterizer.h"
#include "engine/render/picture.h"
#include "engine/render/picture_manifest.h"
#include "engine/render/svg_image.h"
#include "fuzz/fuzz_targets.h"

namespace hh::fuzz {

// The art's manifest as the game reads it; the first entries it accepts are drawn from the scratch
// folder (where no art is, so each is a placeholder and one line). Every complaint must be one line.
int PictureManifest(const std::uint8_t* data, std::size_t size) {
  SetUp();
  LogLinesAreOneLine lines;
  const auto manifest =
      hh::PictureManifest::Parse(std::string(reinterpret_cast<const char*>(data), size), "manifest.json");
  if (manifest) {
    const std::string folder = Scratch("art.txt", "");
    DrawList list;
    list.PushTransform(Affine2{8, 0, 0, -8, 8, 8});
    for (size_t i = 0; i < manifest->entries.size() && i < 4; ++i) {
      const auto& e = manifest->entries[i];
      // ".." as a step of the path, not as letters inside a name ("a..b.svg" stays in the folder).
      const std::string steps = "/" + e.file + "/";
      if (steps.find("/../") != std::string::npos || e.file.front() == '/') {
        std::fprintf(stderr, "a file outside the art folder was accepted: %s\n", e.file.c_str());
        std::abort();
      }
      SvgImage::CheckStylesheet(e.style);
      auto image = std::make_shared<const SvgImage>(folder + ".d/" + e.file, e.file, e.id, e.style);
      list.DrawPicture(std::make_shared<const Picture>(Picture::FromSvg(e.name, image)));
    }
    list.PopTransform();
    CairoRasterizer r;
    r.DrawToImage(list, 16, 16);
    SvgImage::ForgetUnused();
  }
  return 0;
}

}  // namespace hh::fuzz
