#pragma once

namespace hh::game {

// Registers the templates of the skin shop, the toilet choice and the decoration rooms.
void RegisterShopMenus();

}  // namespace hh::game
