#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/handle.h"
#include "engine/scene/resources.h"
#include "engine/scene/singleton.h"
#include "game/ui/ui_menu.h"

namespace hh::game {

class IngameMenu;
class MainMenu;

// The one owner of the menus: it builds each from its template the first time it is
// needed, keeps it for reuse, and shows it. The main and in-game menus live in the scene.
class UIManager : public Singleton<UIManager> {
 public:
  static constexpr const char* pathWinMenu = "UI/WinMenu";
  static constexpr const char* pathLoseMenu = "UI/LoseMenu";
  static constexpr const char* pathSettingMenu = "UI/SettingMenu";
  static constexpr const char* pathRateMenu = "UI/RateMenu";
  static constexpr const char* pathSkinMenu = "UI/SkinMenu";
  static constexpr const char* pathTrySkinMenu = "UI/TrySkinMenu";
  static constexpr const char* pathTransitionModeMenu = "UI/TransitionModeMenu";
  static constexpr const char* pathDecorMenu = "UI/DecorMenu";
  static constexpr const char* pathBonusMenu = "UI/BonusMenu";
  static constexpr const char* pathBuildShowMenu = "UI/BuildShowMenu";
  static constexpr const char* pathChooseToiletMenu = "UI/ChooseToiletMenu";
  static constexpr const char* pathQuitMenu = "UI/QuitMenu";

  const Template* adsUnavailablePopUp = nullptr;
  Handle<UIMenu> winMenu, loseMenu, settingMenu, skinMenu, trySkinMenu, rateMenu, decorMenu, bonusMenu,
      buildShowMenu, chooseToiletMenu, transitionModeMenu, quitMenu;
  Handle<Object> unavaiableAdsMenu, thanksPopUp;
  Handle<UIMenu> mainMenu;
  Handle<UIMenu> ingameMenu;
  Handle<Object> parentUI1, parentUI2;

  void ShowWinMenu();
  void ShowLoseMenu();
  void ShowSettingMenu();
  void ShowRateMenu();
  void ShowSkinMenu();
  void ShowTrySkinMenu();
  void ShowTransitionModeMenu();
  void ShowDecorMenu();
  void ShowBonusMenu();
  void ShowBuildShowMenu();
  void ShowChooseToiletMenu();
  void ShowQuitMenu();
  void ShowUnavailableAdsPopup();
  void ShowThanksPopup();
  void ShowMainMenu();
  void ShowIngameMenu();

  void Awake() override;

  // An offer or question is up (try-skin, rate, toilet choice, bonus, build-show): one at a
  // time, so a later one that would land on it is dropped.
  bool OfferOnScreen() const;

  // The first touch; on a desktop without touches, the mouse stands in for it.
  static bool IsPoiterUI();
  static bool OnPointerDown();
  static bool OnPointerUp();
  static glm::vec3 PositionTouch();

 private:
  // Builds the menu on first use (or after its Hide destroyed it) and returns it.
  UIMenu* Ensure(Handle<UIMenu>& cache, const char* path, Object* layer);
  void ShowCached(Handle<UIMenu>& cache, const char* path, Object* layer, bool hideIngame = false);
};

}  // namespace hh::game
