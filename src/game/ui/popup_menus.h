#pragma once

namespace hh::game {

// Registers the templates of the between-level offers, the settings, the rating and the
// no-advert popups ("UI/BonusMenu", "UI/SettingMenu", ...) and the pictures they use.
void RegisterPopupMenus();

}  // namespace hh::game
