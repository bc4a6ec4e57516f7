/*
 * Compares the current version string with the stored one; a key never stored counts as new until
 * Renew writes it.
 */
#include "game/profile/order_preference.h"

#include "engine/storage/player_prefs.h"

namespace hh::game {

bool OrderPreference::hasNew() const {
  std::string current = order();
  if (!PlayerPrefs::HasKey(key)) return true;
  return PlayerPrefs::GetString(key) != current;
}

void OrderPreference::Renew() {
  PlayerPrefs::SetString(key, order());
  PlayerPrefs::Save();
}

}  // namespace hh::game
