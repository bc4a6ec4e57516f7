/*
 * Creates menus on demand, keeps them in handles and shows them. Show methods for templated menus
 * pass their handle, path and layer to ShowCached, which has Ensure reuse the live menu or
 * instantiate the template, then calls Show. The two popups are also built once, but as plain
 * objects that are switched active. The main and in-game menus are shown only if their handles are
 * already set, and the static helpers report the pointer and the first touch.
 */
#include "game/ui/ui_manager.h"

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/ui/event_system.h"
#include "game/core/game_manager.h"
#include "game/ui/ads_unavailable_pop_up.h"

namespace hh::game {

void UIManager::Awake() {
  // A template assigned beforehand is kept; the built-in one only fills the gap.
  if (!adsUnavailablePopUp) adsUnavailablePopUp = AdsUnavailablePopUpTemplate();
}

UIMenu* UIManager::Ensure(Handle<UIMenu>& cache, const char* path, Object* layer) {
  // The handle gives null once its menu is destroyed, so the same call then builds a new one.
  if (UIMenu* menu = cache.get()) return menu;
  Object* o = Instantiate(Resources::Load(path), layer);
  if (!o) {
    Debug::LogError(std::string("UI: no menu template at ") + path);
    return nullptr;
  }
  // Puts the new copy at its layer's origin at full size, whatever the template was saved with.
  o->SetLocalPosition({0, 0, 0});
  o->SetLocalScale({1, 1, 1});
  UIMenu* menu = o->GetComponent<UIMenu>();
  if (!menu) Debug::LogError(std::string("UI: the template at ") + path + " has no menu component");
  cache = menu;
  return menu;
}

void UIManager::ShowCached(Handle<UIMenu>& cache, const char* path, Object* layer, bool hideIngame) {
  UIMenu* menu = Ensure(cache, path, layer);
  // Only the win and lose screens ask for this; the other menus leave the in-game menu as it is.
  if (hideIngame)
    if (UIMenu* ingame = ingameMenu.get()) ingame->Hide();
  if (menu) menu->Show();
}

bool UIManager::OfferOnScreen() const {
  // A menu not built yet has an empty handle and is skipped. A built one counts only while it and
  // its parents are active, so a hidden menu kept for reuse does not block the next offer.
  for (const Handle<UIMenu>* menu : {&trySkinMenu, &rateMenu, &chooseToiletMenu, &bonusMenu, &buildShowMenu})
    if (const UIMenu* m = menu->get(); m && m->gameObject()->activeInHierarchy()) return true;
  return false;
}

void UIManager::ShowWinMenu() {
  ShowCached(winMenu, pathWinMenu, parentUI1.get(), true);
}
void UIManager::ShowLoseMenu() {
  ShowCached(loseMenu, pathLoseMenu, parentUI1.get(), true);
}
void UIManager::ShowSettingMenu() {
  ShowCached(settingMenu, pathSettingMenu, parentUI1.get());
}
void UIManager::ShowRateMenu() {
  ShowCached(rateMenu, pathRateMenu, parentUI2.get());
}
void UIManager::ShowSkinMenu() {
  ShowCached(skinMenu, pathSkinMenu, parentUI1.get());
}
void UIManager::ShowTrySkinMenu() {
  ShowCached(trySkinMenu, pathTrySkinMenu, parentUI1.get());
}
void UIManager::ShowTransitionModeMenu() {
  ShowCached(transitionModeMenu, pathTransitionModeMenu, parentUI1.get());
}
void UIManager::ShowDecorMenu() {
  ShowCached(decorMenu, pathDecorMenu, parentUI1.get());
}
void UIManager::ShowBonusMenu() {
  ShowCached(bonusMenu, pathBonusMenu, parentUI1.get());
}
void UIManager::ShowBuildShowMenu() {
  ShowCached(buildShowMenu, pathBuildShowMenu, parentUI2.get());
}
void UIManager::ShowQuitMenu() {
  ShowCached(quitMenu, pathQuitMenu, parentUI2.get());
}
void UIManager::ShowChooseToiletMenu() {
  ShowCached(chooseToiletMenu, pathChooseToiletMenu, parentUI1.get());
}

void UIManager::ShowUnavailableAdsPopup() {
  if (!unavaiableAdsMenu) {
    Object* o = Instantiate(adsUnavailablePopUp, parentUI2.get());
    if (!o) return;
    o->SetLocalPosition({0, 0, 0});
    o->SetLocalScale({1, 1, 1});
    unavaiableAdsMenu = o;
  }
  unavaiableAdsMenu->SetActive(true);
}

void UIManager::ShowThanksPopup() {
  if (!thanksPopUp) {
    Object* o = Instantiate(Resources::Load(ThanksPopUp::kPath), parentUI2.get());
    if (!o) return;
    o->SetLocalPosition({0, 0, 0});
    o->SetLocalScale({1, 1, 1});
    thanksPopUp = o;
  }
  thanksPopUp->SetActive(true);
}

void UIManager::ShowMainMenu() {
  if (UIMenu* menu = mainMenu.get()) menu->Show();
  // Going to the main menu also has the game manager recycle the level; without a manager, only
  // the menu is shown.
  if (GameManager* gm = GameManager::instance()) gm->RecycleLevel();
}

void UIManager::ShowIngameMenu() {
  if (UIMenu* menu = ingameMenu.get()) menu->Show();
}

// A desktop has a mouse and no touches: the mouse counts too, or every click on a button would
// also start a line under it.
bool UIManager::IsPoiterUI() {
  return EventSystem::IsPointerOverUI();
}

bool UIManager::OnPointerDown() {
  // The count is checked first, so touch 0 is read only when there is one. Other fingers are not
  // looked at.
  return Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began;
}

bool UIManager::OnPointerUp() {
  return Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Ended;
}

glm::vec3 UIManager::PositionTouch() {
  // No touch gives the origin, which looks the same as a touch at (0, 0), so a caller that must
  // tell them apart has to check for a touch itself.
  if (Input::touchCount() == 0) return {0, 0, 0};
  return {Input::GetTouch(0).position, 0};
}

}  // namespace hh::game
