/*
 * Checks how the UI manager builds, reuses, parents and drops menus, and how an animated button
 * answers the pointer. The fixture registers counting templates with three different pairs of
 * caching flags, so g_built tells how many menus were built and shows how often one instance was
 * opened. It also builds the canvas and both parents by hand and runs one frame before a test
 * begins.
 */
#include "game/ui/ui_manager.h"

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/runtime/run_state.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/animated_button.h"
#include "game/ui/ui_kit.h"

namespace hh::game {
namespace {

// Outlives the single test, so the fixture's constructor sets it back to 0.
int g_built = 0;

class CountingMenu : public UIMenu {
 public:
  // Belongs to the instance: a menu built afresh starts again from 0, while g_built goes on
  // counting.
  int shows = 0;

 protected:
  void OnShow() override { ++shows; }
};

class UIManagerTest : public ::testing::Test {
 protected:
  UIManagerTest() {
    g_built = 0;
    // One template per caching rule: cached screen, cached popup, and one that goes on hide.
    Register(UIManager::pathSettingMenu, true, false);
    Register(UIManager::pathRateMenu, true, true);
    Register(UIManager::pathTrySkinMenu, false, false);
    Object* canvas = Object::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<Canvas>();
    ui = Object::Create("UIManager")->AddComponent<UIManager>();
    // Both parents must be set before a menu is shown: the plain screen is expected under
    // parentUI1 and the popup under parentUI2.
    ui->parentUI1 = ui::Stretch("parentUI1", canvas);
    ui->parentUI2 = ui::Stretch("parentUI2", canvas);
    engine.Step(1.0f / 60);
  }
  static void Register(const char* path, bool canCache, bool isPopup) {
    // The flags are captured by value, because the builder runs when a menu is shown, after this
    // call has returned.
    Resources::Register(path, [canCache, isPopup] {
      ++g_built;
      auto root = ui::MenuRoot("Menu");
      auto* menu = root->AddComponent<CountingMenu>();
      menu->canCache = canCache;
      menu->isPopup = isPopup;
      return root;
    });
  }
  // Members are destroyed in reverse order, so run outlives the engine.
  RunState run;
  Engine engine;
  UIManager* ui = nullptr;
};

TEST_F(UIManagerTest, AMenuIsBuiltOnceAndShownAgain) {
  ui->ShowSettingMenu();
  ui->ShowSettingMenu();
  EXPECT_EQ(g_built, 1);
  auto* menu = static_cast<CountingMenu*>(ui->settingMenu.get());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->shows, 2);
  EXPECT_EQ(menu->gameObject()->parent(), ui->parentUI1.get());
  menu->Hide();
  EXPECT_FALSE(menu->gameObject()->activeSelf()) << "a cached screen that is no popup just hides";
}

TEST_F(UIManagerTest, APopupStaysUpUntilItClosesItselfAndGoesAboveTheOthers) {
  ui->ShowRateMenu();
  UIMenu* menu = ui->rateMenu.get();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->gameObject()->parent(), ui->parentUI2.get());
  menu->Hide();
  EXPECT_TRUE(menu->gameObject()->activeSelf());
}

TEST_F(UIManagerTest, AnUncachedMenuIsDestroyedOnHideAndBuiltAfresh) {
  ui->ShowTrySkinMenu();
  ui->trySkinMenu->Hide();
  // Gives the destruction a frame to go through before the reference is read as empty.
  engine.Step(1.0f / 60);
  EXPECT_FALSE(ui->trySkinMenu);
  ui->ShowTrySkinMenu();
  EXPECT_EQ(g_built, 2);
  EXPECT_EQ(static_cast<CountingMenu*>(ui->trySkinMenu.get())->shows, 1);
}

TEST_F(UIManagerTest, PointerQueriesWithoutATouch) {
  EXPECT_FALSE(UIManager::IsPoiterUI());
  EXPECT_FALSE(UIManager::OnPointerDown());
  EXPECT_FALSE(UIManager::OnPointerUp());
  EXPECT_EQ(UIManager::PositionTouch(), glm::vec3(0));
}

TEST_F(UIManagerTest, AnAnimatedButtonShrinksOnceWhilePressedAndComesBackExactly) {
  int clicks = 0;
  AnimatedButton* button = ui::Button(ui->parentUI1.get(), "NextBtn", "Next", ui::Theme::kGreen, {400, 160},
                                      {0, 0}, [&] { ++clicks; });
  engine.Step(1.0f / 60);
  Object* face = button->tf.get();
  const glm::vec3 before = face->localScale();
  PointerEventData press;
  button->OnPointerDown(press);
  // A second press must not shrink the face again: 0.9 * 0.9 would leave 0.81 of its size instead
  // of 0.9.
  button->OnPointerDown(press);
  EXPECT_FLOAT_EQ(face->localScale().x, before.x * 0.9f);
  button->OnPointerUp(press);
  EXPECT_EQ(face->localScale(), before);
  auto& es = EventSystem::current();
  // The direct calls above raise no click. These go through the event system, at a point that must
  // hit the button placed at {0, 0}.
  es.PointerDown(0, {540, 960});
  es.PointerUp(0, {540, 960});
  EXPECT_EQ(clicks, 1);
  button->interactable = false;
  es.PointerDown(0, {540, 960});
  es.PointerUp(0, {540, 960});
  EXPECT_EQ(clicks, 1);
  // A disabled button must not stay shrunk after a press either.
  EXPECT_EQ(face->localScale(), before);
}

}  // namespace
}  // namespace hh::game
