/*
 * Plays levels without a person and reports what goes wrong. PlayLevel loads a level into the
 * running game, Drag feeds finger input along a line frame by frame, and Watch puts them together
 * in an engine of its own and records how the characters walk until the level is decided.
 * CheckLevel builds on Watch: the file's solution has to win with enough margin, and each wrong
 * line has to fail. CheckLevels does this for every listed drawing level inside a scratch data
 * folder, then adds the rope levels' own check.
 */
#include "game/gameplay/draw/level_check.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>

#include "engine/input/finger_path.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "game/core/game_manager.h"
#include "game/gameplay/draw/character_controller.h"
#include "game/gameplay/draw/level_controller.h"
#include "game/gameplay/draw/level_layout_check.h"
#include "game/gameplay/draw/level_loader.h"
#include "game/gameplay/draw/level_text.h"
#include "game/gameplay/draw/walk_margin_check.h"
#include "game/gameplay/rope/level_controller.h"
#include "game/gameplay/rope/rope_console_controller.h"
#include "game/gameplay/rope/rope_level_check.h"
#include "game/gameplay/rope/rope_level_file.h"
#include "game/gameplay/rope/rope_level_loader.h"
#include "game/profile/user_config.h"
#include "game/services/zorv_bridge.h"

namespace hh::game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// A brisk finger, like the headless runner's solve step.
constexpr float kFingerSpeed = 12;

// The length is compared first, because the subtraction would wrap round for a string shorter than
// the tail.
bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A file with a home is a rope level; anything else (unreadable included) goes to the drawing
// reader, which reports it.
bool IsRopeFile(const std::string& path) {
  std::string ignored;
  const auto doc = LevelText::Read(path, ignored);
  return doc && RopeLevelFile::IsRopeLevel(*doc);
}

LevelController* Current() {
  GameManager* gm = GameManager::instance();
  return gm ? gm->currentLevel.get() : nullptr;
}

// Converts a world point to the screen, feeds it as pointer input and steps one frame, so the game
// sees each point of a drag in a frame of its own. It needs a main camera, which PlayLevel makes
// when there is none.
void Finger(Engine& engine, TouchPhase phase, glm::vec2 world) {
  const glm::vec3 screen = Camera::main()->WorldToScreenPoint(glm::vec3(world, 0));
  Input::FeedPointer({0, phase, glm::vec2(screen)});
  engine.Step(kFrame);
}

}  // namespace

void LevelCheck::Drag(Engine& engine, const std::vector<glm::vec2>& line) {
  // Length over speed gives seconds, times 60 gives frames: a line of 6 units takes 0.5 s, or 30
  // frames. A line of no length still gets one frame. The line must hold at least one point, as
  // its front and back are read directly.
  const int frames = std::max(1, int(std::lround(PolylineLength(line) / kFingerSpeed * 60)));
  Finger(engine, TouchPhase::Began, line.front());
  AlongPolyline(line, frames, [&](glm::vec2 p) { Finger(engine, TouchPhase::Moved, p); });
  Finger(engine, TouchPhase::Ended, line.back());
}

// Returns an empty string when the level is loaded and otherwise the reason it is not. It takes
// either a .json file or a resource path such as "Level/Level1".
std::string LevelCheck::PlayLevel(const std::string& path, bool loadProfile) {
  if (loadProfile) {
    // Dropping the old instance first makes Init start from a fresh object instead of what an
    // earlier run left in memory.
    UserConfig::ResetInstance();
    UserConfig::Instance().Init();
  }
  if (!Camera::main()) {
    Object* cam = Object::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
  }
  ZorvBridge::Instance();
  GameManager* gm = GameManager::Instance();
  UserConfig& config = UserConfig::Instance();

  // Tools build no game view, so the console rope levels need is made here.
  if (!gm->ropeConsoleController) gm->ropeConsoleController = RopeLevelLoader::MakeConsole(nullptr);

  if (EndsWith(path, ".json") && IsRopeFile(path)) {
    // The file's path also serves as its resource path, so the load below finds it under the same
    // name.
    if (!RopeLevelLoader::RegisterLevelFile(path, path))
      return "the file is not a level that can be played (the log says why)";
    gm->mode = Mode::RopeRescue;
    gm->LoadRopeLevelAt(path);
    return gm->currentRopeLevel ? "" : "the file built no level";
  }
  if (EndsWith(path, ".json")) {
    if (!LevelLoader::RegisterLevelFile(path, path))
      return "the file is not a level that can be played (the log says why)";
    gm->mode = Mode::DrawPee;
    gm->LoadLevelAt(path);
    return gm->currentLevel ? "" : "the file built no level";
  }

  const size_t slash = path.find('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  int number = 0;
  // "Level" followed by one to six digits: the limit of 11 characters keeps stoi from overflowing.
  // "Level0" passes here but yields 0, which the next test refuses.
  if (name.rfind("Level", 0) == 0 && name.size() > 5 && name.size() <= 11 &&
      name.find_first_not_of("0123456789", 5) == std::string::npos)
    number = std::stoi(name.substr(5));
  if (!number || !Resources::Load(path))
    return "no such level (try Level/Level1, LevelBonus/Level1, LevelPet/Level1, RopeRescue/Level1 or a "
           ".json "
           "file)";

  // Cleared for every folder, so that pet mode left on by an earlier level does not carry over;
  // the LevelPet branch switches it on again.
  gm->petModeOn = false;
  if (folder == "Level") {
    gm->mode = Mode::DrawPee;
    config.SetCurLevel(number);
  } else if (folder == "LevelBonus") {
    gm->mode = Mode::Bonus;
    config.SetCurLevelBonus(number);
  } else if (folder == "LevelPet") {
    gm->ActivePetMode(true);
    // Pet levels are counted from 0 here, so LevelPet/Level3 is stored as 2.
    gm->petModData.currentLevelId = number - 1;
  } else if (folder == RopeLevelLoader::kFolder) {
    gm->mode = Mode::RopeRescue;
    config.SetCurLevelRopeRescue(number);
    gm->LoadLevel();
    // Rope levels are held in a separate pointer, so this branch loads and tests its own result
    // instead of going on to the shared lines below.
    return gm->currentRopeLevel ? "" : "the level did not load";
  } else {
    return "not a level folder";
  }
  gm->LoadLevel();
  return gm->currentLevel ? "" : "the level did not load";
}

// Asks the rope side first, which answers with a single drag; otherwise the lines come from the
// LevelSource on the drawing level. Without a level, or without source data, there is no solution
// to return.
std::optional<LevelCheck::Lines> LevelCheck::CurrentLevelSolution() {
  if (auto drag = RopeLevelCheck::CurrentSolution()) return Lines{*drag};
  LevelController* level = Current();
  if (!level) return std::nullopt;
  auto* source = level->GetComponent<LevelSource>();
  if (!source || !source->data) return std::nullopt;
  return source->data->Solution();
}

// Runs one attempt from start to finish. `outcome` is "won", "lost" or a sentence saying why it
// was not decided, and `walks` holds one track per character in the file's order.
LevelCheck::Watched LevelCheck::Watch(const std::string& path, const Lines& lines, Ending ending) {
  Watched out;
  Engine engine;
  Input::Reset();
  // A fixed size, so a line maps to the same screen points on every run.
  Screen::SetSize(1080, 1920);
  if (std::string error = PlayLevel(path); !error.empty()) {
    out.outcome = error;
    return out;
  }
  // One frame for the new level before the first touch arrives.
  engine.Step(kFrame);

  Handle<LevelController> level = Current();
  for (const auto& line : lines) {
    // A line can end the level, and later drags would then go to a level that is already decided.
    if (!level || level->endGame) break;
    Drag(engine, line);
  }
  // Where each character stands every frame, in the file's order, so the margins can be measured.
  std::vector<Handle<CharacterController>> walkers;
  if (level)
    if (auto* source = level->GetComponent<LevelSource>(); source && source->data)
      for (const auto& c : source->data->characters) {
        // Matched by ID, because the controllers need not be in the file's order. If none matches,
        // the empty handle is still stored, so the index stays in step with the file's characters.
        Handle<CharacterController> found;
        for (auto& cc : level->characterControllers)
          if (cc && cc->ID == c.ID) found = cc;
        walkers.push_back(found);
      }
  out.walks.resize(walkers.size());
  // They stood at their starts until the last line set them off, a frame ago.
  if (level)
    if (auto* source = level->GetComponent<LevelSource>(); source && source->data)
      for (size_t i = 0; i < walkers.size(); ++i)
        out.walks[i].push_back(source->data->characters[i].position);
  auto record = [&] {
    for (size_t i = 0; i < walkers.size(); ++i)
      if (walkers[i]) out.walks[i].push_back(glm::vec2(walkers[i]->gameObject()->position()));
  };
  record();
  // Every walk takes 3 s; give it a little more, then let the end sequence run too.
  const float deadline = Time::time() + 3.5f;
  while (level && !level->endGame && Time::time() < deadline) {
    engine.Step(kFrame);
    record();
  }
  if (!level) {
    out.outcome = "the level vanished before it was decided";
    return out;
  }
  // Time ran out. Counting the characters that found a goal tells a refused line from a walk that
  // led to no decision.
  if (!level->endGame) {
    int drawn = 0;
    for (auto& c : level->characterControllers) drawn += c && c->FindedToilet() ? 1 : 0;
    if (drawn < int(level->characterControllers.size()))
      out.outcome = "only " + std::to_string(drawn) + " of " +
                    std::to_string(level->characterControllers.size()) +
                    " lines were accepted, so nobody walked";
    else
      out.outcome = "the characters walked but the level was never decided";
    return out;
  }
  // Read before the engine runs on, so the answer does not depend on the level lasting through its
  // end sequence.
  const bool won = level->won();
  if (ending == Ending::Played) engine.Run(1.1f);
  out.outcome = won ? "won" : "lost";
  return out;
}

std::string LevelCheck::Play(const std::string& path, const Lines& lines, Ending ending) {
  return Watch(path, lines, ending).outcome;
}

// Returns the problems found, each beginning with the path; an empty list means the level passed.
std::vector<std::string> LevelCheck::CheckLevel(const std::string& path) {
  const Template* t = Resources::Load(path);
  if (!t) return {path + ": no such level"};
  std::shared_ptr<const LevelData> data;
  {
    // This engine lives only in this block, so it is gone before Watch makes its own. The shared
    // pointer keeps the data alive after the tree is destroyed.
    Engine engine;
    auto tree = t->build();
    auto* source = tree ? tree->GetComponent<LevelSource>() : nullptr;
    if (!source || !source->data) return {path + ": not a level file"};
    data = source->data;
  }
  std::vector<std::string> problems;
  for (const std::string& p : LayoutProblems(*data)) problems.push_back(path + ": " + p);

  const Watched solved = Watch(path, data->Solution());
  // Margins are measured only for a winning run, since the walks of a failed one say nothing about
  // the solution.
  if (solved.outcome != "won")
    problems.push_back(path + ": its solution does not win: " + solved.outcome);
  else
    for (const std::string& p : MarginProblems(*data, solved.walks)) problems.push_back(path + ": " + p);

  // Each wrong line on its own, beside the others' solutions: the level must not forgive any.
  bool anyWrong = false;
  for (size_t i = 0; i < data->characters.size(); ++i) {
    if (data->characters[i].wrong.empty()) continue;
    anyWrong = true;
    Lines lines = data->Solution();
    // Solution lines stand in the order of the characters, so index i swaps this character's line
    // and leaves the others right.
    lines[i] = data->characters[i].wrong;
    if (Play(path, lines) == "won")
      problems.push_back(path + ": the wrong line of /characters/" + std::to_string(i) + " (ID " +
                         std::to_string(data->characters[i].ID) + ") wins");
  }
  if (!anyWrong && !data->characters.empty())
    problems.push_back(path + ": no character has a wrong line; give the one a player is likely to try");
  return problems;
}

// Points the game's storage at a temporary folder for as long as the object lives. The random
// suffix keeps runs going on at the same time apart.
LevelCheck::ScratchData::ScratchData() {
  dir_ = (DataFolder::ScratchParent() / ("hurryhome-check-" + std::to_string(std::random_device{}()))).string();
  DataFolder::Set(dir_, DataFolder::Durability::Scratch);
}

LevelCheck::ScratchData::~ScratchData() {
  // Storage is closed and the profile dropped before the folder is removed, so neither still
  // refers to it. The error code version of remove_all reports a failure without throwing, which
  // matters in a destructor.
  PlayerPrefs::Close();
  UserConfig::ResetInstance();
  DataFolder::Set("");
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

// Checks a single file of either kind. It has to be registered first, because the checks look
// levels up by resource path. It sets up no ScratchData itself.
std::vector<std::string> LevelCheck::CheckLevelFile(const std::string& file) {
  if (IsRopeFile(file)) {
    if (!RopeLevelLoader::RegisterLevelFile(file, file)) return {file + ": not a level that can be played"};
    if (std::string problem = RopeLevelCheck::CheckLevel(file); !problem.empty()) return {problem};
    return {};
  }
  if (!LevelLoader::RegisterLevelFile(file, file)) return {file + ": not a level that can be played"};
  return CheckLevel(file);
}

std::vector<std::string> LevelCheck::CheckLevels() {
  // Declared first, so it is destroyed last and covers everything the checks below write.
  ScratchData scratch;
  // The folders are read again here: what the files left out is this loader's to report.
  LevelLoader loader;
  loader.RegisterLevels();
  std::vector<std::string> failures = loader.problems();
  for (const std::string& folder : LevelLoader::kFolders) {
    const std::vector<std::string> paths = Resources::List(folder);
    for (size_t i = 0; i < paths.size(); ++i) {
      // The game plays level n from the n-th template, so a gap shifts every level after it.
      const std::string expected = folder + "/Level" + std::to_string(i + 1);
      // With Level1, Level2 and Level4, index 2 expects Level3 and reports it missing. The loop
      // stops there, because each later level would be off by one as well. The levels that do
      // exist are still checked below.
      if (paths[i] != expected) {
        failures.push_back(expected + ": missing; levels are numbered from 1 without gaps");
        break;
      }
    }
    for (const std::string& path : paths)
      for (std::string& problem : CheckLevel(path)) failures.push_back(std::move(problem));
  }
  for (const std::string& problem : RopeLevelCheck::CheckLevels()) failures.push_back(problem);
  return failures;
}

}  // namespace hh::game
