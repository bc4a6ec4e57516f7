#include "game/ui/main_menu.h"

#include <algorithm>

#include <string>

#include "engine/events/event_bus.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/time/sequence.h"
#include "engine/trace/trace.h"
#include "engine/ui/string_table.h"
#include "engine/ui/text.h"
#include "game/core/event_variables.h"
#include "game/core/game_manager.h"
#include "game/profile/user_config.h"
#include "game/shop/skin_changer.h"
#include "game/ui/animated_button.h"
#include "game/ui/fade_menu.h"
#include "game/ui/level_menu.h"
#include "game/ui/pet_mod_popup.h"
#include "game/ui/ui_manager.h"

namespace hh::game {
namespace {
// The male skin in use, at its setup pose.
void ApplyMaleSkin(SkeletonGraphic* preview) {
  if (const ShopSkinAsset* skins = GameManager::Instance()->shopSkinAsset)
    WearSkin(preview, skins->WornSkin(eTypeCharacter::Male).id);
}

void SetActive(const Handle<Object>& o, bool active) {
  if (Object* obj = o.get()) obj->SetActive(active);
}
}  // namespace

void MainMenu::OnStart() {
  // The main menu starts visible with the scene, without a Show.
  if (trace::Enabled() && gameObject()->activeInHierarchy())
    trace::Emit({{"type", "menu"}, {"name", gameObject()->name()}, {"op", "show"}});
  Init();
  EventBus::AddListener(this, EventVariables::ChangeSkin, [this] { ChangeSkin(); });
  EventBus::AddListener(this, EventVariables::SpendCoin, [this] { SpendCoin(); });
}

void MainMenu::OnShow() {
  Init();
}

void MainMenu::ShowModeObjects(bool drawMode) {
  SetActive(animDrawMode, drawMode);
  if (btnRopeMode) btnRopeMode->gameObject()->SetActive(drawMode);
  SetActive(animRopeMode, !drawMode);
  if (btnDrawMode) btnDrawMode->gameObject()->SetActive(!drawMode);
  // The drawing preview stands on the root, not in its scenery, so it is switched by hand.
  if (SkeletonGraphic* preview = characterDraw.get()) preview->gameObject()->SetActive(drawMode);
}

void MainMenu::Init() {
  GameManager* gm = GameManager::Instance();
  UserConfig& config = UserConfig::Instance();
  gm->ActivePetMode(false);
  // A bonus level is reached only through its offer after a drawing level: home after one is
  // the drawing mode's (its counter, its PLAY), never a bonus level without its offer.
  if (gm->mode == Mode::Bonus) gm->mode = Mode::DrawPee;
  const bool drawMode = gm->mode == Mode::DrawPee;
  const int counter = drawMode ? config.CurLevel() : config.CurLevelRopeRescue();
  const int total = drawMode ? gm->MAX_LEVEL : gm->MAX_LEVEL_ROPE;
  // Past the last level the counter already points at one that does not exist: "21/20" reads as a fault.
  const int shown = total > 0 ? std::min(counter, total) : counter;
  if (Text* t = levelTxt.get()) {
    t->text = StringTable::Format("main.level", {std::to_string(shown), std::to_string(total)});
    if (trace::Enabled()) trace::Emit({{"type", "label"}, {"name", "levelTxt"}, {"text", t->text}});
    // A mode without levels yet has no counter to show ("Level 1/0").
    if (Object* panel = t->gameObject()->parent()) panel->SetActive(total > 0);
  }
  ShowModeObjects(drawMode);
  SpendCoin();
  ApplyMaleSkin(characterDraw.get());
  SetActive(lockRopeMode, config.BestLevel() < kUnlockRopeLevel);
  SetActive(lockPetMode, config.BestLevel() < kUnlockPetLevel);
  if (btnSkin) btnSkin->gameObject()->SetActive(Resources::Load(UIManager::pathSkinMenu) != nullptr);
  if (btnDecor) btnDecor->gameObject()->SetActive(Resources::Load(UIManager::pathDecorMenu) != nullptr);
}

void MainMenu::SpendCoin() {
  SetActive(notiDecor, UserConfig::Instance().CanBuyRoomObj(true));
}

void MainMenu::ChangeSkin() {
  const std::vector<int> data = EventBus::GetData(EventVariables::ChangeSkin);
  if (data.empty() || data[0] != 0) return;
  const bool drawMode = GameManager::Instance()->mode == Mode::DrawPee;
  ApplyMaleSkin(drawMode ? characterDraw.get() : characterRope.get());
}

// Runs inside the screen transition's action.
void MainMenu::StartLevel() {
  GameManager* gm = GameManager::Instance();
  UserConfig& config = UserConfig::Instance();
  const bool drawMode = gm->mode == Mode::DrawPee;
  const int counter = drawMode ? config.CurLevel() : config.CurLevelRopeRescue();
  const int total = drawMode ? gm->MAX_LEVEL : gm->MAX_LEVEL_ROPE;
  if (counter > total) {
    UIManager::Instance()->ShowTransitionModeMenu();
    return;
  }
  Hide();
  UIManager::Instance()->ShowIngameMenu();
  gm->LoadLevel();
}

void MainMenu::PressedPlayBtn() {
  FadeMenu::Instance()->Fade([this] { StartLevel(); });
}

// The newer notice replaces the older; each hides on its own timer, which only its own next
// showing cancels.
void MainMenu::DismissNotices() {
  Sequences::CancelInvoke(this, "HideNoticeRopeMode");
  Sequences::CancelInvoke(this, "HideNoticePetMode");
  HideNoticeRopeMode();
  HideNoticePetMode();
}

void MainMenu::PressedRopeModeBtn() {
  DismissNotices();
  if (UserConfig::Instance().BestLevel() < kUnlockRopeLevel) {
    SetActive(noticeRopeMode, true);
    Sequences::Invoke(this, "HideNoticeRopeMode", kNoticeSeconds, [this] { HideNoticeRopeMode(); });
    return;
  }
  GameManager::Instance()->mode = Mode::RopeRescue;
  ShowModeObjects(false);
  ApplyMaleSkin(characterRope.get());
  FadeMenu::Instance()->Fade([this] { StartLevel(); });
}

void MainMenu::PressedDrawModeBtn() {
  GameManager::Instance()->mode = Mode::DrawPee;
  ShowModeObjects(true);
  ApplyMaleSkin(characterDraw.get());
  FadeMenu::Instance()->Fade([this] { StartLevel(); });
}

void MainMenu::PressedPetModeBtn() {
  DismissNotices();
  if (UserConfig::Instance().BestLevel() < kUnlockPetLevel) {
    SetActive(noticePetMode, true);
    Sequences::Invoke(this, "HideNoticePetMode", kNoticeSeconds, [this] { HideNoticePetMode(); });
    return;
  }
  // The first visit shows the invitation; its play control enters the mode.
  if (PetModPopup* invitation = GameManager::Instance()->petModPopup.get(); invitation && invitation->Check())
    return;
  FadeMenu::Instance()->Fade([this] {
    GameManager* gm = GameManager::Instance();
    // Every pet is home: the screen fades and the same main menu comes back.
    if (gm->petModData.currentLevelId >= gm->MAX_LEVEL_PET) return;
    gm->ActivePetMode(true);
    Hide();
    UIManager::Instance()->ShowIngameMenu();
    gm->LoadLevel();
  });
}

void MainMenu::PressedSettingBtn() {
  UIManager::Instance()->ShowSettingMenu();
}

void MainMenu::PressedSkinBtn() {
  Hide();
  UIManager::Instance()->ShowSkinMenu();
}

void MainMenu::PressedDecorBtn() {
  Hide();
  UIManager::Instance()->ShowDecorMenu();
}

void MainMenu::PressedLevelsBtn() {
  LevelMenu* list = levelMenu.get();
  if (!list) return;
  Hide();
  list->Show();
}

void MainMenu::HideNoticeRopeMode() {
  SetActive(noticeRopeMode, false);
}
void MainMenu::HideNoticePetMode() {
  SetActive(noticePetMode, false);
}

}  // namespace hh::game
