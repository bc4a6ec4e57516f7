// Until the profile lands: just enough of it for the sound tests, weak so the real one wins.
#include "game/profile/user_config.h"

namespace hh::game {

__attribute__((weak)) UserConfig::UserConfig() {}
__attribute__((weak)) UserConfig& UserConfig::Instance() {
  static UserConfig config;
  return config;
}
__attribute__((weak)) void UserConfig::SetMusic(bool value) {
  music_ = value;
}
__attribute__((weak)) void UserConfig::SetSound(bool value) {
  sound_ = value;
}
__attribute__((weak)) void UserConfig::SetVibrate(bool value) {
  vibrate_ = value;
}

}  // namespace hh::game
