/*
 * Registers itself as the current URL opener while it lives, and hands addresses to SDL.
 */
#include "platform/sdl/sdl_url_opener.h"

#include <SDL.h>

#include <string>

#include "engine/base/log.h"

namespace hh::platform {

SdlUrlOpener::SdlUrlOpener() {
  sdk::UrlOpener::Install(this);
}

SdlUrlOpener::~SdlUrlOpener() {
  // A different opener installed since then is left in place.
  if (&sdk::UrlOpener::Current() == this) sdk::UrlOpener::Install(nullptr);
}

void SdlUrlOpener::DoOpen(std::string_view url) {
  // SDL needs a terminated string, which a string_view does not promise.
  const std::string address(url);
  if (SDL_OpenURL(address.c_str()) != 0)
    Debug::LogWarning("Store: cannot open " + address + ": " + SDL_GetError());
}

}  // namespace hh::platform
