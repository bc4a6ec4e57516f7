#include "game/ui/feature_links.h"

#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/string_table.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_manager.h"
#include "game/profile/user_config.h"
#include "game/ui/fade_menu.h"
#include "game/ui/main_menu.h"
#include "game/ui/ui_manager.h"

namespace hh::game::feature_links {
namespace {

Access Open() {
  return {true, {}};
}
Access OpensAt(int level) {
  return {false, StringTable::Format("ad.opens_at", {std::to_string(level)})};
}
Access AllPlayed() {
  return {false, Tr("ad.all_played")};
}

MainMenu* Home() {
  UIManager* ui = UIManager::instance();
  return ui ? dynamic_cast<MainMenu*>(ui->mainMenu.get()) : nullptr;
}

// Everything a house advert may have come over goes: the level and the screens on top of it.
void LeaveScreens(UIManager* ui) {
  for (Handle<UIMenu>* menu : {&ui->winMenu, &ui->loseMenu, &ui->transitionModeMenu, &ui->bonusMenu,
                               &ui->trySkinMenu, &ui->chooseToiletMenu, &ui->buildShowMenu, &ui->rateMenu,
                               &ui->skinMenu, &ui->decorMenu, &ui->ingameMenu})
    if (UIMenu* m = menu->get()) m->gameObject()->SetActive(false);
  if (SoundManager* sound = SoundManager::instance.get()) sound->StopSoundMedium();
  if (GameManager* gm = GameManager::instance()) gm->RecycleLevel();
}

void StartLevels(GameManager* gm, UIManager* ui, MainMenu* home) {
  home->Hide();
  ui->ShowIngameMenu();
  gm->LoadLevel();
}

}  // namespace

Access Check(Feature feature) {
  GameManager* gm = GameManager::instance();
  if (!gm || !Home()) return {false, Tr("ad.after_loading")};
  UserConfig& config = UserConfig::Instance();
  switch (feature) {
    case Feature::RopeRescue:
      if (gm->MAX_LEVEL_ROPE == 0) return AllPlayed();
      if (config.BestLevel() < MainMenu::kUnlockRopeLevel) return OpensAt(MainMenu::kUnlockRopeLevel);
      return config.CurLevelRopeRescue() <= gm->MAX_LEVEL_ROPE ? Open() : AllPlayed();
    case Feature::Pets:
      if (gm->MAX_LEVEL_PET == 0) return AllPlayed();
      if (config.BestLevel() < MainMenu::kUnlockPetLevel) return OpensAt(MainMenu::kUnlockPetLevel);
      return gm->petModData.currentLevelId < gm->MAX_LEVEL_PET ? Open() : AllPlayed();
    case Feature::Skins:
      return Resources::Load(UIManager::pathSkinMenu) ? Open() : AllPlayed();
    case Feature::Rooms:
      return Resources::Load(UIManager::pathDecorMenu) ? Open() : AllPlayed();
    case Feature::Bonus:
      // Bonus levels are offered along the drawing levels: "Play it!" goes on with those.
      return config.CurLevel() <= gm->MAX_LEVEL && config.CurLevelBonus() <= gm->MAX_LEVEL_BONUS ? Open()
                                                                                                : AllPlayed();
  }
  return AllPlayed();
}

bool GoTo(Feature feature) {
  if (!Check(feature).open) return false;
  FadeMenu::Instance()->Fade([feature] {
    GameManager* gm = GameManager::instance();
    UIManager* ui = UIManager::instance();
    MainMenu* home = Home();
    if (!gm || !ui || !home) return;
    LeaveScreens(ui);
    gm->ActivePetMode(false);
    switch (feature) {
      case Feature::RopeRescue:
        gm->mode = Mode::RopeRescue;
        return StartLevels(gm, ui, home);
      case Feature::Bonus:
        gm->mode = Mode::DrawPee;
        return StartLevels(gm, ui, home);
      case Feature::Pets:
        gm->ActivePetMode(true);
        return StartLevels(gm, ui, home);
      case Feature::Skins:
        if (gm->mode == Mode::Bonus) gm->mode = Mode::DrawPee;
        ui->ShowMainMenu();
        return home->PressedSkinBtn();
      case Feature::Rooms:
        if (gm->mode == Mode::Bonus) gm->mode = Mode::DrawPee;
        ui->ShowMainMenu();
        return home->PressedDecorBtn();
    }
  });
  return true;
}

}  // namespace hh::game::feature_links
