#include "game/ui/ingame_menu.h"

#include <string>

#include "engine/scene/object.h"
#include "engine/ui/string_table.h"
#include "engine/ui/text.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_manager.h"
#include "game/gameplay/draw/level_controller.h"
#include "game/gameplay/rope/level_controller.h"
#include "game/profile/user_config.h"
#include "game/services/zorv_bridge.h"
#include "game/ui/fade_menu.h"
#include "game/ui/ui_manager.h"

namespace hh::game {

void IngameMenu::SetLabel(int level) {
  // A bonus level keeps its own count: "Level 2" there would name a drawing level already won.
  GameManager* gm = GameManager::Instance();
  const char* key = gm->mode == Mode::Bonus && !gm->petModeOn ? "ingame.bonus" : "ingame.level";
  if (Text* t = levelTxt.get()) t->text = StringTable::Format(key, {std::to_string(level)});
}

void IngameMenu::OnShow() {
  GameManager* gm = GameManager::Instance();
  UserConfig& config = UserConfig::Instance();
  // Pet mode is a flag beside the mode, so it has to be tested first. Its ids count from 0: id 4
  // is shown as 5.
  if (gm->petModeOn)
    SetLabel(gm->petModData.currentLevelId + 1);
  else if (gm->mode == Mode::DrawPee)
    SetLabel(config.CurLevel());
  else if (gm->mode == Mode::RopeRescue)
    SetLabel(config.CurLevelRopeRescue());
  else
    SetLabel(config.CurLevelBonus());
}

void IngameMenu::PressedBackBtn() {
  if (!GameManager::Instance()->canControlUI) return;
  FadeMenu::Instance()->Fade([this] {
    if (SoundManager* sound = SoundManager::instance.get()) sound->StopSoundMedium();
    GameManager::Instance()->RecycleLevel();
    Hide();
    UIManager::Instance()->ShowMainMenu();
  });
}

void IngameMenu::PressedHintBtn() {
  ZorvBridge::ShowRewarded("HintLevel", [] {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound("Hint");
    GameManager* gm = GameManager::Instance();
    // Pet levels are held in currentLevel like drawing and bonus ones, so the flag outweighs a
    // mode that still says RopeRescue.
    if (gm->petModeOn || gm->mode != Mode::RopeRescue) {
      if (LevelController* level = gm->currentLevel.get()) level->ActiveHint(true);
    } else if (RopeRescue::LevelController* rope = gm->currentRopeLevel.get()) {
      rope->ActiveHint(true);
    }
  });
}

void IngameMenu::PressedSkipBtn() {
  if (!GameManager::Instance()->canControlUI) return;
  // The menu may be gone by the time the advert ends; the handle lets the callback notice that.
  Handle<IngameMenu> self(this);
  ZorvBridge::ShowRewarded("SkipLevel", [self] {
    if (!self) return;
    GameManager* gm = GameManager::Instance();
    if (gm->petModeOn) {
      gm->petModData.FinishCurrentLevel();
      // Ids count from 0, hence >= here but > in CompareAndLoad. With a maximum of 10, id 10 would
      // be an eleventh level, while counter 10 is still the tenth.
      if (gm->petModData.currentLevelId >= gm->MAX_LEVEL_PET) {
        UIManager::Instance()->ShowTransitionModeMenu();
        return;
      }
      FadeMenu::Instance()->Fade([] { GameManager::Instance()->LoadLevel(); });
      return;
    }
    // Only drawing mode uses this argument; rope mode advances its own counter, and a bonus level
    // advances none.
    self->SkipCurrentLevel(UserConfig::Instance().CurLevel() + 1);
  });
}

void IngameMenu::CompareAndLoad(int counter, int max) {
  SetLabel(counter);
  if (counter > max) {
    UIManager::Instance()->ShowTransitionModeMenu();
    return;
  }
  FadeMenu::Instance()->Fade([] { GameManager::Instance()->LoadLevel(); });
}

void IngameMenu::PressedReplayBtn() {
  if (!GameManager::Instance()->canControlUI) return;
  ZorvBridge::ShowInterstitial(
      "ReplayLevel",
      [] {
        FadeMenu::Instance()->Fade([] {
          GameManager* gm = GameManager::Instance();
          if (gm->petModeOn)
            gm->ReplayPetMode();
          else
            gm->LoadLevel();
        });
      },
      false);
}

void IngameMenu::PressedActiveUI() {
  if (Object* o = ui.get()) o->SetActive(!o->activeSelf());
}

void IngameMenu::BackLevel() {
  GameManager* gm = GameManager::Instance();
  UserConfig& config = UserConfig::Instance();
  switch (gm->mode) {
    case Mode::DrawPee:
      if (config.CurLevel() > 0) config.SetCurLevel(config.CurLevel() - 1);
      CompareAndLoad(config.CurLevel(), gm->MAX_LEVEL);
      break;
    case Mode::RopeRescue:
      if (config.CurLevelRopeRescue() > 0) config.SetCurLevelRopeRescue(config.CurLevelRopeRescue() - 1);
      CompareAndLoad(config.CurLevelRopeRescue(), gm->MAX_LEVEL_ROPE);
      break;
    case Mode::Bonus:
      // Changed before CompareAndLoad, so the load it starts runs in drawing mode.
      gm->mode = Mode::DrawPee;
      if (config.CurLevel() > 0) config.SetCurLevel(config.CurLevel() - 1);
      CompareAndLoad(config.CurLevel(), gm->MAX_LEVEL);
      break;
  }
}

void IngameMenu::TestSkip() {
  const int level = UserConfig::Instance().CurLevel();
  // In drawing mode level 30 jumps to 84, while 84 and above move on by one, so 90 becomes 91.
  SkipCurrentLevel(level < 84 ? 84 : level + 1);
}

void IngameMenu::SkipCurrentLevel(int nextDrawingLevel) {
  GameManager* gm = GameManager::Instance();
  UserConfig& config = UserConfig::Instance();
  switch (gm->mode) {
    case Mode::DrawPee:
      config.SetCurLevel(nextDrawingLevel);
      CompareAndLoad(config.CurLevel(), gm->MAX_LEVEL);
      break;
    case Mode::RopeRescue:
      config.SetCurLevelRopeRescue(config.CurLevelRopeRescue() + 1);
      CompareAndLoad(config.CurLevelRopeRescue(), gm->MAX_LEVEL_ROPE);
      break;
    case Mode::Bonus:
      // The skipped bonus level is offered again later.
      gm->mode = Mode::DrawPee;
      CompareAndLoad(config.CurLevel(), gm->MAX_LEVEL);
      break;
  }
}

}  // namespace hh::game
