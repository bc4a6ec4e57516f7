/*
 * Runs rope levels inside the engine for tests. A JSON level is written to a temporary file,
 * registered under a level path and started; touches and frame steps then drive it, while the
 * accessors reach the live controllers through the game manager. The touch and rope helpers need a
 * level that is already playing.
 */
#pragma once

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/resources.h"
#include "game/core/game_manager.h"
#include "game/gameplay/rope/character_controller.h"
#include "game/gameplay/rope/level_controller.h"
#include "game/gameplay/rope/rope_console_controller.h"
#include "game/gameplay/rope/rope_controller.h"
#include "game/gameplay/rope/rope_level_loader.h"
#include "support/level_fixture.h"
#include "support/run_game.h"

namespace hh::game::test {

// A small rope level: home on the left, goal and toilet on the right, nothing in between.
inline nlohmann::json OpenRopeLevel() {
  return {{"home", {{"position", {-2, 0}}}},
          {"goal", {{"position", {2, 0}}}},
          {"toilet", {{"position", {3, 0}}}},
          {"hint", {{-1, 0}, {2, 0}}}};
}

// Plays rope levels written on the fly, with fingers in world units.
class RopeLevelFixture : public hh::test::LevelFixture {
 protected:
  void PlayRope(const nlohmann::json& level, const std::string& path = "RopeRescue/Level901") {
    const std::string file = dir_.path() + "/level.json";
    std::ofstream(file) << level.dump(2);
    // The unnamed stream is destroyed at the end of its statement, so the file is closed before it
    // is registered. A failed assertion leaves only this function; the calling test goes on.
    ASSERT_TRUE(RopeLevelLoader::RegisterLevelFile(file, path));
    Play(path);
  }

  // The touch is fed before the frames run, so the first step already sees it; with frames at 0 it
  // waits for the next step.
  void Finger(int id, TouchPhase phase, glm::vec2 world, int frames = 1) {
    Input::FeedPointer({id, phase, glm::vec2(Camera::main()->WorldToScreenPoint({world, 0}))});
    Frames(frames);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Step(1.0f / 60);
  }

  RopeRescue::LevelController* level() const { return GameManager::Instance()->currentRopeLevel.get(); }
  RopeController* rope() const { return level() ? level()->rope.get() : nullptr; }
  RopeConsoleController* console() const { return GameManager::Instance()->ropeConsoleController.get(); }
  RopeRescue::CharacterController* character() const { return level() ? level()->character.get() : nullptr; }
  // Needs a current level with a rope, since rope() returns null otherwise.
  glm::vec2 End() const { return rope()->GetNavigatorPosition(); }

  hh::test::TempDir dir_;
};

}  // namespace hh::game::test
