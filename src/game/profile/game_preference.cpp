/*
 * Every read goes to the preference store with the default passed along, and no value is cached,
 * so two objects with the same key see each other's writes.
 */
#include "game/profile/game_preference.h"

#include "engine/storage/player_prefs.h"

namespace hh::game {

bool GameBooleanPreference::getValue() const {
  // The default travels as 1 or 0; a stored 2 reads as false even when the default is true.
  return PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}
void GameBooleanPreference::setValue(bool v) {
  PlayerPrefs::SetInt(key, v ? 1 : 0);
  PlayerPrefs::Save();
}

float GameFloatPreference::getValue() const {
  return PlayerPrefs::GetFloat(key, defaultValue);
}
void GameFloatPreference::setValue(float v) {
  PlayerPrefs::SetFloat(key, v);
  PlayerPrefs::Save();
}

int GameIntegerPreference::getValue() const {
  return PlayerPrefs::GetInt(key, defaultValue);
}
void GameIntegerPreference::setValue(int v) {
  PlayerPrefs::SetInt(key, v);
  PlayerPrefs::Save();
}

std::string GameStringPreference::getValue() const {
  return PlayerPrefs::GetString(key, defaultValue);
}
void GameStringPreference::setValue(const std::string& v) {
  PlayerPrefs::SetString(key, v);
  PlayerPrefs::Save();
}

}  // namespace hh::game
