#pragma once

namespace hh {
class Object;
}

namespace hh::game {

// The brush panel, switched off, under `parent`: one item per brush effect of the game
// manager. Buttons elsewhere switch it on; its close button switches it off.
Object* BuildBrushShop(Object* parent);

// Registers the templates of the skin shop, the toilet choice and the decoration rooms.
void RegisterShopMenus();

}  // namespace hh::game
