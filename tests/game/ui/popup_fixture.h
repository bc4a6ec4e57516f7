#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/runtime/run_state.h"
#include "engine/scene/object.h"
#include "engine/sdk/ad_network.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_manager.h"
#include "game/game_setup.h"
#include "game/profile/user_config.h"
#include "game/services/zorv_bridge.h"
#include "game/ui/ui_kit.h"
#include "game/ui/ui_manager.h"
#include "support/storage_fixture.h"

namespace hh::game::testing {

// The main scene's interface in small: a canvas with the two layers, the menu manager, the game
// manager with the shipped levels, and stand-ins for the permanent main and in-game menus.
class PopupFixture : public ::testing::Test {
 protected:
  PopupFixture() {
    UserConfig::Instance().Init();
    RegisterGame();
    canvas = Object::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<Canvas>();
    ZorvBridge::Instance();
    gm = GameManager::Instance();
    ui = UIManager::Instance();
    ui->parentUI1 = ui::Stretch("parentUI1", canvas);
    ui->parentUI2 = ui::Stretch("parentUI2", canvas);
    ui->mainMenu = PermanentMenu("MainMenu");
    ui->ingameMenu = PermanentMenu("IngameMenu");
  }

  UIMenu* PermanentMenu(const std::string& name) {
    Object* o = ui::Stretch(name, ui->parentUI1.get());
    auto* menu = o->AddComponent<UIMenu>();
    menu->isPopup = false;
    o->SetActive(false);
    return menu;
  }

  // The first object of that name under the canvas.
  Object* Find(const std::string& name) const { return canvas->FindDeep(name); }
  bool Shown(const std::string& name) const {
    Object* o = Find(name);
    return o && o->activeInHierarchy();
  }

  // A finger's tap on the middle of a control, through the event system.
  void Tap(const std::string& name) {
    Canvas::LayoutAll();
    Object* o = Find(name);
    ASSERT_TRUE(o) << name;
    glm::vec2 c[4];
    o->GetComponent<RectTransform>()->GetWorldCorners(c);
    const glm::vec2 mid = (c[0] + c[2]) * 0.5f;
    EventSystem::current().PointerDown(0, mid);
    EventSystem::current().PointerUp(0, mid);
    engine.Step(1.0f / 60);
  }

  std::vector<std::string> LoadedLevels() const {
    std::vector<std::string> out;
    for (auto& r : recorder.OfType("level"))
      if (r["op"] == "load") out.push_back(r["path"]);
    return out;
  }

  RunState run;  // first: starts the run clean before the folder is set, ends it after the engine
  hh::testing::TempDataFolder folder;
  hh::testing::TraceRecorder recorder;
  Engine engine;
  Object* canvas = nullptr;
  GameManager* gm = nullptr;
  UIManager* ui = nullptr;
};

}  // namespace hh::game::testing
