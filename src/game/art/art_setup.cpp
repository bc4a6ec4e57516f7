/*
 * Fills the art registries in one call: picture files first, then effect art.
 */
#include "game/art/art_setup.h"

#include "engine/scene/resources.h"
#include "game/art/art_files.h"
#include "game/art/vfx_art.h"

namespace hh::game::art {

void RegisterArt() {
  RegisterArtFiles(Resources::AssetsDir() + "/art");
  RegisterVfxArt();
}

}  // namespace hh::game::art
