/*
 * Keeps three pairs of on and off pictures in step with UserConfig and lets each switch flip its
 * setting. A press writes the opposite value to the config, then the matching SetState method
 * reads it back and redraws the pair; OnShow redraws all three. Closing hands over to the main
 * menu once the panel is gone.
 */
#include "game/ui/setting_menu.h"

#include "engine/events/event_bus.h"
#include "engine/scene/object.h"
#include "engine/sdk/problem_report.h"
#include "engine/ui/string_table.h"
#include "engine/ui/text.h"
#include "game/core/event_variables.h"
#include "game/profile/user_config.h"
#include "game/ui/popup_tweens.h"
#include "game/ui/ui_manager.h"

namespace hh::game {
namespace {
// Lights exactly one picture of a pair: `on` for true, `off` for false. An empty handle is
// skipped, so the other picture still follows the value.
void ShowPair(const Handle<Object>& on, const Handle<Object>& off, bool value) {
  if (Object* o = on.get()) o->SetActive(value);
  if (Object* o = off.get()) o->SetActive(!value);
}
}  // namespace

void SettingMenu::OnShow() {
  popup_tweens::Open(bg.get(), popup.get());
  // The menu object is reused, so without this the label would still show the outcome of an
  // earlier report.
  if (Text* label = reportLabel.get()) label->text = StringTable::Get("settings.report");
  SetStateSound();
  SetStateMusic();
  SetStateVibrate();
}

void SettingMenu::OnHide() {
  Handle<Object> self(gameObject());
  popup_tweens::Close(bg.get(), popup.get(), [self] {
    if (!self) return;
    self->SetActive(false);
    if (UIMenu* main = UIManager::Instance()->mainMenu.get()) main->Show();
  });
}

void SettingMenu::SetStateMusic() {
  ShowPair(onMusic, offMusic, UserConfig::Instance().Music());
}
void SettingMenu::SetStateSound() {
  ShowPair(onSound, offSound, UserConfig::Instance().Sound());
}
void SettingMenu::SetStateVibrate() {
  ShowPair(onVibrate, offVibrate, UserConfig::Instance().Vibrate());
}

void SettingMenu::PressedSoundBtn() {
  UserConfig& config = UserConfig::Instance();
  config.SetSound(!config.Sound());
  SetStateSound();
}

void SettingMenu::PressedMusicBtn() {
  UserConfig& config = UserConfig::Instance();
  config.SetMusic(!config.Music());
  // Sent after the config has changed, so listeners receive the new value and not the one before
  // the press.
  EventBus::Emit(EventVariables::ChangeMusic, config.Music());
  SetStateMusic();
}

void SettingMenu::PressedVibrateBtn() {
  UserConfig& config = UserConfig::Instance();
  config.SetVibrate(!config.Vibrate());
  SetStateVibrate();
}

void SettingMenu::PressedReportBtn() {
  // Where it went is the platform's to say (on the terminal): this screen looks the same in the
  // session's replay.
  const bool written = sdk::ProblemReport::Write();
  if (Text* label = reportLabel.get())
    label->text = StringTable::Get(written ? "settings.reported" : "settings.report_failed");
}

void SettingMenu::PressedBackBtn() {
  Hide();
}

}  // namespace hh::game
