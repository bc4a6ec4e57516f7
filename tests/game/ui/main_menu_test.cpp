/*
 * Presses the main menu's buttons in a running engine and checks what they lead to: modes, lock
 * notices, the paged level list and the level label. A single fixture, reused under several alias
 * names, writes the parameter's best level to the user profile while the game view opens, then
 * hands the tests the live menu. The tests press a button or change the profile or game manager
 * and call Init again, and let engine time pass where a notice or transition needs it. The results
 * are read back from the menu, the list and the game manager.
 */
#include "game/ui/main_menu.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/runtime/run_state.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/profile/user_config.h"
#include "game/services/zorv_bridge.h"
#include "game/ui/animated_button.h"
#include "game/ui/game_view_fixture.h"
#include "game/ui/level_menu.h"
#include "game/ui/level_ui.h"
#include "game/ui/pet_mod_popup.h"
#include "game/ui/ui_manager.h"
#include "support/storage_fixture.h"

namespace hh::game {
namespace {

// Only the lock test reads all three fields. The other suites name their buttons themselves and
// use bestLevel alone.
struct LockCase {
  const char* button;
  int bestLevel;
  bool unlocked;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LockCase. Failure messages then show the case in words instead of raw bytes.
void PrintTo(const LockCase& c, std::ostream* os) {
  *os << c.button << " at best level " << c.bestLevel;
}

// The aliases further down are this same type, but GoogleTest groups parameterised tests by the
// name written in TEST_P. Each alias therefore runs only with the values instantiated under its
// own name.
class MainMenuLockTest : public ::testing::TestWithParam<LockCase> {
 protected:
  void SetUp() override {
    test::OpenGameView(engine, [] {
      // GetParam is static, which is why this lambda works without capturing the fixture.
      UserConfig::Instance().SetBestLevel(GetParam().bestLevel);
      PetModPopup::SetPetModCheck(true);  // the invitation was seen: the pets button enters the mode
    });
    // The manager holds the menu through a more general type and the cast is unchecked, so the
    // view has to install a MainMenu there.
    menu = static_cast<MainMenu*>(UIManager::Instance()->mainMenu.get());
  }

  RunState run;  // first: starts the run clean before the folder is set, ends it after the engine
  testing::TempDataFolder data;
  testing::TraceRecorder trace;
  Engine engine;
  MainMenu* menu = nullptr;
};

// Either the mode starts (the menu hides behind the transition) or its notice shows for 2 s.
TEST_P(MainMenuLockTest, ALockedModeShowsItsNoticeForTwoSeconds) {
  const LockCase c = GetParam();
  // Every button other than the rope one is treated as the pets button here, so a third mode would
  // need its own branch.
  const bool rope = std::string(c.button) == "RopeModeBtn";
  Object* lock = (rope ? menu->lockRopeMode : menu->lockPetMode).get();
  Object* notice = (rope ? menu->noticeRopeMode : menu->noticePetMode).get();
  EXPECT_EQ(lock->activeSelf(), !c.unlocked);

  menu->gameObject()->FindDeep(c.button)->GetComponent<AnimatedButton>()->Press();
  // One second falls in the middle of the notice's two. The further 1.1 s below brings the total
  // to 2.1 s, just past its end.
  engine.Run(1.0f);
  EXPECT_EQ(notice->activeSelf(), !c.unlocked);
  // The pet mode is a flag beside the mode, not a mode value. Entering it leaves the mode at
  // DrawPee, so both have to be checked.
  EXPECT_EQ(GameManager::Instance()->mode, rope && c.unlocked ? Mode::RopeRescue : Mode::DrawPee);
  EXPECT_EQ(GameManager::Instance()->petModeOn, !rope && c.unlocked);
  engine.Run(1.1f);
  EXPECT_FALSE(notice->activeSelf());
}

// Each pair straddles a threshold: rope is locked at 14 and open at 15, pets are locked at 5 and
// open at 6.
INSTANTIATE_TEST_SUITE_P(Thresholds, MainMenuLockTest,
                         ::testing::Values(LockCase{"RopeModeBtn", 14, false},
                                           LockCase{"RopeModeBtn", 15, true},
                                           LockCase{"PetModeBtn", 5, false}, LockCase{"PetModeBtn", 6, true}),
                         [](const auto& info) {
                           return std::string(info.param.button) + std::to_string(info.param.bestLevel);
                         });

using NoticeTest = MainMenuLockTest;

// With every pet home, the pets button fades the screen and the same main menu comes back.
using PetsDoneTest = MainMenuLockTest;
TEST_P(PetsDoneTest, ThePetsButtonFadesBackToTheSameMenu) {
  GameManager* gm = GameManager::Instance();
  // With no pet levels the finished state set below would equal an untouched count of zero, and
  // the test would prove nothing.
  ASSERT_GT(gm->MAX_LEVEL_PET, 0);
  // An id equal to the level count means every pet is home. The parameter's best level of 20 keeps
  // the lock from answering the press first.
  gm->petModData.currentLevelId = gm->MAX_LEVEL_PET;
  menu->gameObject()->FindDeep("PetModeBtn")->GetComponent<AnimatedButton>()->Press();
  engine.Run(2.0f);
  EXPECT_FALSE(gm->petModeOn);
  EXPECT_FALSE(gm->currentLevel) << "no pet level loaded";
  EXPECT_EQ(gm->petModData.currentLevelId, gm->MAX_LEVEL_PET) << "the pets did not start over";
  EXPECT_TRUE(menu->gameObject()->activeInHierarchy());
}
INSTANTIATE_TEST_SUITE_P(Pets, PetsDoneTest, ::testing::Values(LockCase{"PetModeBtn", 20, true}),
                         [](const auto&) { return std::string("every_pet_home"); });

// A second notice within the first one's two seconds replaces it, and neither stays for good.
TEST_P(NoticeTest, TheNewerNoticeReplacesTheOlderAndBothGo) {
  Object* rope = menu->noticeRopeMode.get();
  Object* pet = menu->noticePetMode.get();
  auto press = [&](const char* button) {
    menu->gameObject()->FindDeep(button)->GetComponent<AnimatedButton>()->Press();
  };
  press("RopeModeBtn");
  // The rope notice alone would last until 2.0 s. The pets button is pressed at 1.0 s, so finding
  // the rope notice gone at 1.5 s shows that the press removed it, not its own timer.
  engine.Run(1.0f);
  ASSERT_TRUE(rope->activeSelf());
  press("PetModeBtn");
  engine.Run(0.5f);
  EXPECT_FALSE(rope->activeSelf());
  // At best level 10 the pets button is unlocked and shows no notice of its own, yet the rope
  // notice must still go.
  EXPECT_EQ(pet->activeSelf(), GetParam().bestLevel < MainMenu::kUnlockPetLevel);
  // This ends at 3.5 s, past the 3.0 s at which a pet notice begun at 1.0 s runs out.
  engine.Run(2.0f);
  EXPECT_FALSE(rope->activeSelf());
  EXPECT_FALSE(pet->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Notices, NoticeTest,
                         ::testing::Values(LockCase{"", 3, false}, LockCase{"", 10, false}),
                         [](const auto& info) { return "Best" + std::to_string(info.param.bestLevel); });

using RopeModeViewTest = MainMenuLockTest;

// In the rope mode one preview shows, and no counter while the mode has no levels.
TEST_P(RopeModeViewTest, OnePreviewAndNoCounterWithoutLevels) {
  GameManager* gm = GameManager::Instance();
  Object* label = menu->levelTxt->gameObject()->parent();
  // Both rounds return to the drawing mode, so the zero round also proves that a hidden counter
  // comes back.
  for (int ropeLevels : {0, 4}) {
    SCOPED_TRACE(ropeLevels);
    gm->MAX_LEVEL_ROPE = ropeLevels;
    gm->mode = Mode::RopeRescue;
    menu->Init();
    EXPECT_FALSE(menu->characterDraw->gameObject()->activeInHierarchy());
    EXPECT_TRUE(menu->characterRope->gameObject()->activeInHierarchy());
    EXPECT_EQ(label->activeSelf(), ropeLevels > 0);
    if (ropeLevels > 0) {
      EXPECT_EQ(menu->levelTxt->text, "Level 1/4");
    }
    gm->mode = Mode::DrawPee;
    menu->Init();
    EXPECT_TRUE(menu->characterDraw->gameObject()->activeInHierarchy());
    EXPECT_FALSE(menu->characterRope->gameObject()->activeInHierarchy());
    EXPECT_TRUE(label->activeSelf());
  }
}

INSTANTIATE_TEST_SUITE_P(Rope, RopeModeViewTest, ::testing::Values(LockCase{"", 20, false}),
                         [](const auto&) { return std::string("Menu"); });

using LevelListTest = MainMenuLockTest;

// The list numbers its entries from 1 and locks those above the best level.
TEST_P(LevelListTest, EntriesFromOneLockAboveTheBestLevel) {
  menu->gameObject()->FindDeep("LevelsBtn")->GetComponent<AnimatedButton>()->Press();
  engine.Run(1.5f);
  LevelMenu* list = menu->levelMenu.get();
  ASSERT_TRUE(list->gameObject()->activeSelf());
  ASSERT_EQ(list->levelUIs.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    LevelUI* entry = list->levelUIs[i].get();
    EXPECT_EQ(entry->levelTxt->text, std::to_string(i + 1));
    // With a best level of 6, index 5 holds level 6 and is open, while index 6 holds level 7 and
    // is locked.
    EXPECT_EQ(entry->isLock, i + 1 > GetParam().bestLevel);
    EXPECT_NEAR(entry->gameObject()->localScale().x, 1.0f, 1e-3f);
  }
  // Index 2 is level 3. It is locked at best level 1, so the press must load nothing, and open at
  // best level 6.
  list->levelUIs[2]->PressedLevelBtn();
  engine.Run(1.6f);
  EXPECT_EQ(GameManager::Instance()->currentLevelPath(), GetParam().bestLevel >= 3 ? "Level/Level3" : "");
}

INSTANTIATE_TEST_SUITE_P(Best, LevelListTest,
                         ::testing::Values(LockCase{"", 1, false}, LockCase{"", 6, false}),
                         [](const auto& info) { return "Best" + std::to_string(info.param.bestLevel); });

using LevelPagesTest = MainMenuLockTest;

// Further pages reach the best level; the list opens on the current level's page and marks it.
TEST_P(LevelPagesTest, PagesReachTheBestLevelAndOpenOnTheCurrentOne) {
  GameManager* gm = GameManager::Instance();
  // Ten entries a page make 25 levels fill three pages: 1 to 10, 11 to 20 and 21 to 25. Level 12
  // therefore opens the list on page two.
  gm->MAX_LEVEL = 25;  // a last page of five
  UserConfig::Instance().SetCurLevel(12);
  gm->mode = Mode::RopeRescue;  // the home screen may be showing the other mode
  menu->gameObject()->FindDeep("LevelsBtn")->GetComponent<AnimatedButton>()->Press();
  engine.Run(1.5f);
  LevelMenu* list = menu->levelMenu.get();
  ASSERT_EQ(list->PageCount(), 3);
  // The same ten entries serve every page, and a short page switches the spare ones off. Only
  // active entries count, since a spare one may hold an old number.
  auto shown = [&] {
    std::vector<int> out;
    for (auto& e : list->levelUIs)
      if (e->gameObject()->activeSelf()) out.push_back(e->level);
    return out;
  };
  auto current = [&] {
    std::vector<int> out;
    for (auto& e : list->levelUIs)
      if (e->gameObject()->activeSelf() && e->currentObj->activeSelf()) out.push_back(e->level);
    return out;
  };
  EXPECT_EQ(shown(), (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
  EXPECT_EQ(current(), std::vector<int>{12});
  EXPECT_TRUE(list->prevBtn->activeSelf());
  EXPECT_TRUE(list->nextBtn->activeSelf());
  EXPECT_EQ(list->pageTxt->text, "2/3");

  list->nextBtn->GetComponent<AnimatedButton>()->Press();
  engine.Run(1.5f);
  EXPECT_EQ(shown(), (std::vector<int>{21, 22, 23, 24, 25}));
  EXPECT_TRUE(current().empty());
  EXPECT_FALSE(list->nextBtn->activeSelf()) << "no page past the best level";
  // On the last page index 2 is level 23, the best level, and index 3 is level 24, the first
  // locked one.
  EXPECT_EQ(list->levelUIs[2]->isLock, false);
  EXPECT_EQ(list->levelUIs[3]->isLock, true);

  // A drawing level, whichever mode the home screen was in.
  list->levelUIs[0]->PressedLevelBtn();
  engine.Run(1.6f);
  EXPECT_EQ(gm->currentLevelPath(), "Level/Level21");
  EXPECT_EQ(gm->mode, Mode::DrawPee);
}

INSTANTIATE_TEST_SUITE_P(Pages, LevelPagesTest, ::testing::Values(LockCase{"", 23, false}),
                         [](const auto&) { return std::string("Best23"); });

using LevelLabelTest = MainMenuLockTest;

// The label never names a level past the last one, even once every level is won.
TEST_P(LevelLabelTest, CountsUpToTheLastLevelAndStopsThere) {
  const int last = GameManager::Instance()->MAX_LEVEL;
  // The cases need a first level distinct from the last, or they would collapse into one.
  ASSERT_GT(last, 1);
  // The stored counter can run one past the end once everything is won. With 30 levels, a counter
  // of 31 must still read "Level 30/30".
  const std::pair<int, int> cases[] = {{1, 1}, {last, last}, {last + 1, last}};
  for (auto [counter, shown] : cases) {
    UserConfig::Instance().SetCurLevel(counter);
    menu->Init();
    EXPECT_EQ(menu->levelTxt->text, "Level " + std::to_string(shown) + "/" + std::to_string(last)) << counter;
  }
}

INSTANTIATE_TEST_SUITE_P(Label, LevelLabelTest, ::testing::Values(LockCase{"", 20, false}),
                         [](const auto&) { return std::string("Menu"); });

}  // namespace
}  // namespace hh::game
