/*
 * Fills the level list the first time it is shown and refreshes the same entries on later shows.
 */
#include "game/ui/level_menu.h"

#include "engine/base/log.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "game/core/object_pool.h"
#include "game/ui/level_ui.h"
#include "game/ui/ui_manager.h"

namespace hh::game {

// Entries are numbered from 1, as the levels are.
void LevelMenu::OnShow() {
  if (levelUIs.empty()) {
    // Levels 1 and 2 share the first row at -130, levels 3 and 4 the next at -400.
    for (int i = 0; i < kEntries; ++i) {
      Object* o = Spawn(levelUITemplate, parentLevelUI.get());
      LevelUI* entry = o ? o->GetComponent<LevelUI>() : nullptr;
      if (!entry) {
        Debug::LogError("UI: the level list entry template has no LevelUI");
        return;
      }
      o->SetLocalScale({1, 1, 1});
      // Two columns, top to bottom.
      if (auto* rt = o->GetComponent<RectTransform>())
        rt->SetAnchoredPosition({i % 2 == 0 ? -220.0f : 220.0f, -130.0f - float(i / 2) * 270.0f});
      entry->Init(i + 1);
      levelUIs.push_back(entry);
    }
    return;
  }
  // Running Init again replays the pop-in and updates the locks, since the best level may have
  // risen.
  for (int i = 0; i < int(levelUIs.size()); ++i)
    if (LevelUI* entry = levelUIs[i].get()) entry->Init(i + 1);
}

void LevelMenu::PressedBackBtn() {
  Hide();
  UIManager::Instance()->ShowMainMenu();
}

}  // namespace hh::game
