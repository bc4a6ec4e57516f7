#include "game/ui/ui_manager.h"

#include "game/core/game_manager.h"

namespace hh::game {

void UIManager::ShowMainMenu() { GameManager::Instance()->RecycleLevel(); }

}  // namespace hh::game
