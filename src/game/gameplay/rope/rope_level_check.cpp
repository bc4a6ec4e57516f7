/*
 * Proves rope levels by playing them in an engine and reporting the outcome as text. CheckLevel
 * reads a level's data, then has Play drag the solution and, if there is one, the wrong drag; Play
 * steps frames until the character wins, dies or runs out of time. CheckLevels adds the loader's
 * own problems and the numbering check, then runs CheckLevel on each listed path. Callers compare
 * Play's text with "won" exactly, so that word must stay as it is.
 */
#include "game/gameplay/rope/rope_level_check.h"

#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/time/time.h"
#include "game/core/game_manager.h"
#include "game/gameplay/draw/level_check.h"
#include "game/gameplay/rope/character_controller.h"
#include "game/gameplay/rope/level_controller.h"
#include "game/gameplay/rope/rope_level_loader.h"

namespace hh::game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

RopeRescue::LevelController* Current() {
  // Null both without a game manager and when no rope level is current.
  GameManager* gm = GameManager::instance();
  return gm ? gm->currentRopeLevel.get() : nullptr;
}

}  // namespace

std::optional<RopeLevelCheck::Drag> RopeLevelCheck::CurrentSolution() {
  RopeRescue::LevelController* level = Current();
  if (!level) return std::nullopt;
  auto* source = level->GetComponent<RopeLevelSource>();
  if (!source || !source->data) return std::nullopt;
  return source->data->hint;
}

std::string RopeLevelCheck::Play(const std::string& path, const Drag& drag) {
  Engine engine;
  Input::Reset();
  Screen::SetSize(1080, 1920);
  if (std::string error = LevelCheck::PlayLevel(path); !error.empty()) return "unwon: " + error;
  engine.Step(kFrame);
  Handle<RopeRescue::LevelController> level = Current();
  if (!level || !level->character) return "unwon: the level has no character";
  // Kept as a handle because the character can be recycled while frames run; the handle then tests
  // false in the loop below.
  Handle<RopeRescue::CharacterController> character = level->character;
  LevelCheck::Drag(engine, drag);
  // The end still chases the last target after the finger lifts; a few frames settle it.
  for (int i = 0; i < 10; ++i) engine.Step(kFrame);
  // Lifting the finger on the goal is what sets the character moving, so one that stands still
  // here has either died already or was never sent.
  if (!character || !character->moving())
    return character && character->isDie ? "lost"
                                         : "unwon: the rope's end was not on the goal when the finger lifted";
  // Measured in game time, so the wait is a number of frames and does not depend on how fast the
  // machine runs them.
  const float deadline = Time::time() + kTimeout;
  bool won = false, lost = false;
  while (Time::time() < deadline) {
    if (!character) {
      lost = true;  // recycled by its lose sequence
      break;
    }
    // Death is looked at before the toilet, so a character that dies in the frame it arrives
    // counts as lost.
    if (character->isDie) lost = true;
    if (character->atToilet()) won = !lost;
    if (won || lost) break;
    engine.Step(kFrame);
  }
  if (!won && !lost) return "unwon: the character never reached its toilet";
  engine.Run(1.1f);  // the end sequence, as a player sees it
  return won ? "won" : "lost";
}

std::string RopeLevelCheck::CheckLevel(const std::string& path) {
  const Template* t = Resources::Load(path);
  if (!t) return path + ": no such level";
  // Shares ownership of the data, which must outlive the engine and tree of the block below.
  // Ending that block first also means Play never starts its engine while this one exists.
  std::shared_ptr<const RopeLevelData> data;
  {
    Engine engine;
    auto tree = t->build();
    auto* source = tree ? tree->GetComponent<RopeLevelSource>() : nullptr;
    if (!source || !source->data) return path + ": not a rope level file";
    data = source->data;
  }
  if (std::string result = Play(path, data->hint); result != "won")
    return path + ": its solution does not win: " + result;
  if (!data->wrong.empty())
    if (std::string result = Play(path, data->wrong); result == "won") return path + ": its wrong drag wins";
  return "";
}

std::vector<std::string> RopeLevelCheck::CheckLevels() {
  // The folder is read again here: what its files left out is this loader's to report.
  RopeLevelLoader loader;
  loader.RegisterLevels();
  std::vector<std::string> failures = loader.problems();
  const std::vector<std::string> paths = Resources::List(RopeLevelLoader::kFolder);
  // Path i must be Level i+1, which needs List to return numeric order. With Level1 and Level3, i
  // = 1 expects Level2 and reports it; the loop stops there because the later paths would be off
  // by the same gap.
  for (size_t i = 0; i < paths.size(); ++i) {
    const std::string expected = std::string(RopeLevelLoader::kFolder) + "/Level" + std::to_string(i + 1);
    if (paths[i] != expected) {
      failures.push_back(expected + ": missing; levels are numbered from 1 without gaps");
      break;
    }
  }
  for (const std::string& path : paths)
    if (std::string problem = CheckLevel(path); !problem.empty()) failures.push_back(problem);
  return failures;
}

}  // namespace hh::game
