#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/runtime/run_state.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/sdk/ad_network.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_manager.h"
#include "game/profile/user_config.h"
#include "game/services/zorv_bridge.h"
#include "game/ui/economy_menu.h"
#include "game/ui/ingame_menu.h"
#include "game/ui/ui_manager.h"
#include "support/storage_fixture.h"

namespace hh::game::testing {

// Stands in for the menus other screens open; its object carries the menu's name.
class StubMenu : public UIMenu {};

// The main scene's interface in small: a canvas with the two layers, an in-game menu, the
// coin counter, the game manager, and stub templates for the menus these screens open. Levels
// are empty stand-ins, so a load shows up only as its trace record.
class MenuFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;
  static inline const char* kStubs[] = {"BonusMenu", "TransitionModeMenu", "TrySkinMenu", "BuildShowMenu",
                                        "DecorMenu"};

  MenuFixture() {
    UserConfig::Instance().Init();
    for (const char* name : kStubs)
      Resources::Register(std::string("UI/") + name, [name] {
        auto o = Object::NewDetached(name);
        o->AddComponent<RectTransform>()->Stretch();
        o->AddComponent<StubMenu>()->isPopup = false;
        return o;
      });
    for (const char* folder : {"Level/Level", "LevelBonus/Level", "RopeRescue/Level", "LevelPet/Level"})
      for (int i = 1; i <= 12; ++i) {
        const std::string path = folder + std::to_string(i);
        Resources::Register(path, [] { return Object::NewDetached("Level"); });
        levelPaths.push_back(path);
      }
    RegisterEconomyMenu();

    ZorvBridge::Instance();
    gm = GameManager::Instance();
    // Screens under test see no catalogue unless a test hands them one.
    gm->UseCatalogues(nullptr);
    Object* canvasObj = Object::Create("Canvas");
    canvasObj->AddComponent<RectTransform>();
    canvasObj->AddComponent<CanvasScaler>();
    canvasObj->AddComponent<Canvas>();
    ui = Object::Create("UIManager")->AddComponent<UIManager>();
    ui->parentUI1 = Object::Create("parentUI1", canvasObj);
    ui->parentUI1->AddComponent<RectTransform>()->Stretch();
    Object* ingame = Object::Create("IngameMenu", ui->parentUI1.get());
    ingame->AddComponent<RectTransform>()->Stretch();
    auto* ingameMenu = ingame->AddComponent<IngameMenu>();
    ingameMenu->isPopup = false;
    ui->ingameMenu = ingameMenu;
    Instantiate(Resources::Load("UI/EconomyMenu"), canvasObj);
    ui->parentUI2 = Object::Create("parentUI2", canvasObj);
    ui->parentUI2->AddComponent<RectTransform>()->Stretch();
    engine.Step(kFrame);
  }

  // The menus shown and the levels loaded since the last call, as "menu:Name" and "level:Path".
  std::vector<std::string> Happened() {
    std::vector<std::string> out;
    for (auto& r : trace.records) {
      if (r.value("type", "") == "menu" && r.value("op", "") == "show")
        out.push_back("menu:" + r.value("name", ""));
      if (r.value("type", "") == "level" && r.value("op", "") == "load")
        out.push_back("level:" + r.value("path", ""));
    }
    trace.records.clear();
    return out;
  }

  RunState run;  // first: starts the run clean before the folder is set, ends it after the engine
  ::hh::testing::TempDataFolder data;
  ::hh::testing::TraceRecorder trace;
  Engine engine;
  std::vector<std::string> levelPaths;
  GameManager* gm = nullptr;
  UIManager* ui = nullptr;
};

}  // namespace hh::game::testing
