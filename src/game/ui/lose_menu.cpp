/*
 * Runs the screen after a lost level and assembles its object tree. RegisterLoseMenu ties a
 * resource path to the builder, the builder wires the buttons to the Pressed methods, and OnShow
 * plays the entrance. Replay and home change screens inside a FadeMenu action. Skip first waits
 * for the advert's reward, moves progress on for the current mode, then either fades into the next
 * level or opens the transition mode menu. Delayed callbacks hold a Handle, since the menu may be
 * gone when they run.
 */
#include "game/ui/lose_menu.h"

#include <memory>

#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/string_table.h"
#include "engine/ui/text.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_manager.h"
#include "game/profile/user_config.h"
#include "game/services/zorv_bridge.h"
#include "game/ui/animated_button.h"
#include "game/ui/back_key.h"
#include "game/ui/fade_menu.h"
#include "game/ui/ui_kit.h"
#include "game/ui/ui_manager.h"

namespace hh::game {

void LoseMenu::OnShow() {
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound("Lose");
  for (Object* o : {content.get(), nextBtn.get(), replayBtn.get(), backBtn.get()})
    if (o) {
      // A tween still running from an earlier showing would keep writing the scale, so it is
      // stopped before the scale drops to zero, the value the pop-in grows from.
      DOTween::Kill(o);
      o->SetLocalScale({0, 0, 0});
    }
  if (title) title->SetActive(false);

  if (Object* panel = content.get()) {
    // The title is a child of the panel and comes on only once the panel has its full size. The
    // menu may be gone by then, so the handle is looked up again.
    Handle<LoseMenu> self = this;
    DOScale(panel, 1.0f, 0.25f).SetEase(Ease::OutBack).OnComplete([self] {
      if (LoseMenu* menu = self.get())
        if (menu->title) menu->title->SetActive(true);
    });
  }
  // Delays count from the moment the panel starts to grow: skip begins at 0.25 as the panel
  // finishes, replay at 0.3 and home at 0.5. Each takes 0.25 seconds, so home is the last to
  // stand, at 0.75.
  const std::pair<Object*, float> buttons[] = {
      {nextBtn.get(), 0.25f}, {replayBtn.get(), 0.3f}, {backBtn.get(), 0.5f}};
  for (auto [button, delay] : buttons)
    if (button) DOScale(button, 1.0f, 0.25f).SetDelay(delay).SetEase(Ease::OutBack);

  ZorvBridge::ShowInterstitial("LoseLevel", nullptr, false);
}

void LoseMenu::OnHide() {
  gameObject()->SetActive(false);
}

void LoseMenu::PressedReplayBtn() {
  Handle<LoseMenu> self = this;
  FadeMenu::Instance()->Fade([self] {
    // Only the hiding depends on the menu still existing; the ingame screen and the level load go
    // ahead either way.
    if (LoseMenu* menu = self.get()) menu->gameObject()->SetActive(false);
    UIManager::Instance()->ShowIngameMenu();
    GameManager* gm = GameManager::Instance();
    if (gm->petModeOn)
      gm->ReplayPetMode();
    else
      gm->LoadLevel();
  });
}

void LoseMenu::PressedBackBtn() {
  Handle<LoseMenu> self = this;
  FadeMenu::Instance()->Fade([self] {
    if (LoseMenu* menu = self.get()) menu->gameObject()->SetActive(false);
    GameManager::Instance()->RecycleLevel();
    UIManager::Instance()->ShowMainMenu();
  });
}

void LoseMenu::PressedSkipBtn() {
  Handle<LoseMenu> self = this;
  ZorvBridge::ShowRewarded("SkipLose", [self] {
    // A reward that arrives after the menu went pays for nothing.
    if (!self) return;
    GameManager* gm = GameManager::Instance();
    UserConfig& config = UserConfig::Instance();
    if (gm->petModeOn) {
      // Pets keep their progress in petModData, apart from the config counters. The id is tested
      // after it moves on, and with >=, so an id equal to MAX_LEVEL_PET already means no level is
      // left.
      gm->petModData.FinishCurrentLevel();
      if (gm->petModData.currentLevelId >= gm->MAX_LEVEL_PET) {
        UIManager::Instance()->ShowTransitionModeMenu();
        return;
      }
    } else {
      bool usedUp = false;
      switch (gm->mode) {
        case Mode::DrawPee:
          // The counter names the level to play next. With MAX_LEVEL at 20, skipping level 20
          // stores 21, and 21 > 20 counts as used up; skipping 19 stores 20, which can still be
          // loaded.
          config.SetCurLevel(config.CurLevel() + 1);
          usedUp = config.CurLevel() > gm->MAX_LEVEL;
          break;
        case Mode::RopeRescue:
          config.SetCurLevelRopeRescue(config.CurLevelRopeRescue() + 1);
          usedUp = config.CurLevelRopeRescue() > gm->MAX_LEVEL_ROPE;
          break;
        case Mode::Bonus:
          // A skipped bonus level moves no counter. The mode goes back to drawing, and the drawing
          // counter decides whether a level is left.
          gm->mode = Mode::DrawPee;
          usedUp = config.CurLevel() > gm->MAX_LEVEL;
          break;
      }
      if (usedUp) {
        UIManager::Instance()->ShowTransitionModeMenu();
        return;
      }
    }
    FadeMenu::Instance()->Fade([self] {
      UIManager::Instance()->ShowIngameMenu();
      GameManager::Instance()->LoadLevel();
      if (LoseMenu* menu = self.get()) menu->gameObject()->SetActive(false);
    });
  });
}

namespace {

using ui::Theme;

std::unique_ptr<Object> BuildLoseMenu() {
  auto root = ui::MenuRoot("LoseMenu");
  auto* menu = root->AddComponent<LoseMenu>();
  menu->isPopup = false;
  Handle<LoseMenu> self = menu;
  // Turns a member function into a button callback. The handle is looked up on each press, so a
  // press after the menu is destroyed does nothing.
  auto call = [self](void (LoseMenu::*fn)()) {
    return [self, fn] {
      if (LoseMenu* m = self.get()) (m->*fn)();
    };
  };

  ui::AddImage(root.get(), Theme::kShade);

  // The message right under the title, the skip offer under it: no empty band between them.
  Object* content = ui::Node("content", root.get(), {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 660}, {0, 180});
  ui::AddPanel(content);
  menu->content = content;

  menu->title = ui::TitleBanner(content, Tr("lose.title"), Theme::kRed);

  Object* message = ui::Node("Message", content, {0.5f, 0.5f}, {0.5f, 0.5f}, {780, 160}, {0, 160});
  ui::AddText(message, Tr("lose.message"), 58, Theme::kInk);
  Object* hint = ui::Node("Hint", content, {0.5f, 0.5f}, {0.5f, 0.5f}, {780, 110}, {0, 50});
  ui::AddText(hint, Tr("lose.hint"), 52, Theme::kInk.WithAlpha(0.7f));

  // Skipping costs an advert, so it carries the video mark.
  AnimatedButton* skip = ui::Button(content, "SkipBtn", Tr("button.skip"), Theme::kOrange, {560, 170},
                                    {0, 130}, call(&LoseMenu::PressedSkipBtn), {0.5f, 0});
  ui::LeadingBadge(skip, "Video", "UI/IconVideo", Theme::kRed, 100);
  menu->nextBtn = skip->gameObject();

  // Replay and home hang from the root, not from the panel, so the panel's growth does not scale
  // them.
  menu->replayBtn = ui::Button(root.get(), "ReplayBtn", Tr("button.replay"), Theme::kGreen, {560, 180},
                               {0, -420}, call(&LoseMenu::PressedReplayBtn))
                        ->gameObject();
  menu->backBtn = ui::IconButton(root.get(), "BackBtn", "UI/IconHome", Theme::kBlue, 170, {0, -660},
                                 call(&LoseMenu::PressedBackBtn))
                      ->gameObject();
  back_key::Bind(root.get(), back_key::kResult, "BackBtn");
  return root;
}

}  // namespace

void RegisterLoseMenu() {
  Resources::Register(UIManager::pathLoseMenu, BuildLoseMenu);
}

}  // namespace hh::game
