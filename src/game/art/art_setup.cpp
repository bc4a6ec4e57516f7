#include "game/art/art_setup.h"

#include "game/art/character_art.h"
#include "game/art/creature_art.h"
#include "game/art/decor_art.h"
#include "game/art/hand_art.h"
#include "game/art/rope_art.h"
#include "game/art/set_piece_art.h"
#include "game/art/vfx_art.h"

namespace hh::game::art {

void RegisterArt() {
  RegisterCharacterArt();
  RegisterCreatureArt();
  RegisterDecorArt();
  RegisterHandArt();
  RegisterRopeArt();
  RegisterSetPieceArt();
  RegisterVfxArt();
}

}  // namespace hh::game::art
