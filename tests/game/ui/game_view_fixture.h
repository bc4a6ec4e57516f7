#pragma once

#include <functional>

#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "game/core/game_scenes.h"
#include "game/game_setup.h"
#include "game/profile/user_config.h"
#include "game/services/zorv_bridge.h"

namespace hh::game::test {

// Builds the game view as the start-up leaves it, with the main menu showing. Call it within a
// RunState, whose player settings start fresh; `profile` runs on them before the menus first read them.
inline void OpenGameView(Engine& engine, const std::function<void()>& profile = {}) {
  RegisterGame();
  UserConfig::Instance().Init();
  if (profile) profile();
  Object::Create("ZorvBridge")->AddComponent<ZorvBridge>();
  Object* view = Object::Create("scene2");
  view->SetActive(false);
  BuildGameView(view);
  view->SetActive(true);
  engine.Run(0.1f);
}

}  // namespace hh::game::test
