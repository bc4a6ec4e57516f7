/*
 * The two enums are compared by integer value, so matching entries need equal numbers.
 */
#include "game/gameplay/draw/toilet.h"

namespace hh::game {

bool Toilet::Match(game::eTypeCharacter c) {
  bool fits = eTypeToilet == game::eTypeToilet::Both || int(c) == int(eTypeToilet);
  if (!fits || matched) return false;
  matched = true;
  return true;
}

}  // namespace hh::game
