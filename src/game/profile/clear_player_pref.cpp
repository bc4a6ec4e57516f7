/*
 * Clears the store before calling quit, since nothing after that call can be relied on to run.
 */
#include "game/profile/clear_player_pref.h"

#include "engine/base/log.h"
#include "engine/storage/player_prefs.h"

namespace hh::game {

void ClearPlayerPref::clearAllPlayerPref() {
  PlayerPrefs::DeleteAll();
  if (quit)
    quit();
  else
    Debug::LogWarning("Profile: preferences cleared; no way to quit was given");
}

}  // namespace hh::game
