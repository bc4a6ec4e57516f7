#include "game/ui/level_menu.h"

#include <algorithm>
#include <string>

#include "engine/base/log.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/object_pool.h"
#include "game/profile/user_config.h"
#include "game/ui/level_ui.h"
#include "game/ui/ui_manager.h"

namespace hh::game {

namespace {

// The highest level the list offers: the best reached, within the levels there are.
int HighestUnlocked() {
  const int best = UserConfig::Instance().BestLevel();
  const int count = GameManager::Instance()->MAX_LEVEL;
  return std::max(1, count > 0 ? std::min(best, count) : best);
}

}  // namespace

int LevelMenu::PageCount() const {
  return (HighestUnlocked() + kEntries - 1) / kEntries;
}

// Entries are numbered from 1, as the levels are.
void LevelMenu::OnShow() {
  if (levelUIs.empty()) {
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
        rt->SetAnchoredPosition({i % 2 == 0 ? -220.0f : 220.0f, -120.0f - float(i / 2) * 255.0f});
      levelUIs.push_back(entry);
    }
  }
  // Open where the player is: the page of the level they would play next.
  const int current = std::clamp(UserConfig::Instance().CurLevel(), 1, HighestUnlocked());
  ShowPage((current - 1) / kEntries);
}

void LevelMenu::ShowPage(int index) {
  const int pages = PageCount();
  page = std::clamp(index, 0, pages - 1);
  const int count = GameManager::Instance()->MAX_LEVEL;
  for (int i = 0; i < int(levelUIs.size()); ++i) {
    LevelUI* entry = levelUIs[i].get();
    if (!entry) continue;
    const int level = page * kEntries + i + 1;
    // The last page may hold fewer levels than entries.
    const bool exists = count <= 0 || level <= count;
    entry->gameObject()->SetActive(exists);
    if (exists) entry->Init(level);
  }
  if (Object* o = prevBtn.get()) o->SetActive(page > 0);
  if (Object* o = nextBtn.get()) o->SetActive(page < pages - 1);
  if (Object* o = pageTxt ? pageTxt->gameObject() : nullptr) o->SetActive(pages > 1);
  if (Text* t = pageTxt.get()) t->text = std::to_string(page + 1) + "/" + std::to_string(pages);
}

void LevelMenu::PressedBackBtn() {
  Hide();
  UIManager::Instance()->ShowMainMenu();
}

}  // namespace hh::game
