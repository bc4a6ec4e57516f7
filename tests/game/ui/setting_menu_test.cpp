/*
 * Works the setting menu by taps and checks that each switch changes the saved value, the on and
 * off pictures and, for music, the event on the bus. It also covers a reload of the settings from
 * storage and the way back to the main menu.
 */
#include "game/ui/setting_menu.h"

#include "game/core/event_variables.h"
#include "game/ui/popup_fixture.h"

namespace hh::game {
namespace {

class SettingMenuTest : public testing::PopupFixture {
 protected:
  std::vector<bool> MusicEvents() const {
    std::vector<bool> out;
    for (auto& r : recorder.OfType("bus"))
      if (r["name"] == EventVariables::ChangeMusic) out.push_back(r["data"].get<bool>());
    return out;
  }
};

TEST_F(SettingMenuTest, EachSwitchFlipsItsSettingAndItsPictures) {
  struct Row {
    const char* button;
    const char* on;
    const char* off;
    // A pointer to the getter lets one loop read three different settings.
    bool (UserConfig::*value)() const;
  };
  const Row rows[] = {{"MusicBtn", "onMusic", "offMusic", &UserConfig::Music},
                      {"SoundBtn", "onSound", "offSound", &UserConfig::Sound},
                      {"VibrateBtn", "onVibrate", "offVibrate", &UserConfig::Vibrate}};
  UserConfig& config = UserConfig::Instance();
  config.SetSound(false);  // the menu shows what is saved, whatever the template showed
  ui->ShowSettingMenu();
  engine.Run(0.6f);
  EXPECT_FALSE(Shown("onSound"));
  EXPECT_TRUE(Shown("offSound"));
  // Sound goes back on and the menu is shown again, so that every switch starts from on and the
  // first tap below must turn it off.
  config.SetSound(true);
  ui->ShowSettingMenu();
  engine.Run(0.6f);

  for (const Row& row : rows) {
    SCOPED_TRACE(row.button);
    for (bool expected : {false, true}) {
      Tap(row.button);
      EXPECT_EQ((config.*row.value)(), expected);
      EXPECT_EQ(Shown(row.on), expected);
      EXPECT_EQ(Shown(row.off), !expected);
    }
  }
  // Six taps were made, but only the two on music may send this event.
  EXPECT_EQ(MusicEvents(), (std::vector<bool>{false, true}));
}

TEST_F(SettingMenuTest, ChoicesSurviveARestart) {
  ui->ShowSettingMenu();
  engine.Run(0.6f);
  Tap("MusicBtn");
  Tap("VibrateBtn");
  // Dropping the instance and closing the preferences makes Init() read the stored values again;
  // the old instance would just answer from memory.
  UserConfig::ResetInstance();
  PlayerPrefs::Close();
  UserConfig::Instance().Init();
  EXPECT_FALSE(UserConfig::Instance().Music());
  EXPECT_TRUE(UserConfig::Instance().Sound());
  EXPECT_FALSE(UserConfig::Instance().Vibrate());
}

TEST_F(SettingMenuTest, BackClosesThePanelAndBringsTheMainMenuBack) {
  ui->ShowSettingMenu();
  engine.Run(0.6f);
  Tap("BackBtn");
  EXPECT_TRUE(Shown("SettingMenu")) << "it closes with its own animation";
  EXPECT_FALSE(Shown("MainMenu"));
  engine.Run(0.3f);
  EXPECT_FALSE(Shown("SettingMenu"));
  EXPECT_TRUE(Shown("MainMenu"));
  ui->ShowSettingMenu();
  // No frame has run since the call, so this sees the panel at the very start of its opening.
  EXPECT_TRUE(Shown("SettingMenu"));
  EXPECT_FLOAT_EQ(Find("popup")->localScale().x, 0.0f) << "opens from nothing again";
}

}  // namespace
}  // namespace hh::game
