// Rope Rescue: one frame of dragging on a crowded level with a long rope, and a shipped level's
// solution played headless from the first touch to the win, as --check-levels plays it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/line_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "game/art/art_setup.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_manager.h"
#include "game/gameplay/draw/level_check.h"
#include "game/gameplay/rope/character_controller.h"
#include "game/gameplay/rope/level_controller.h"
#include "game/gameplay/rope/rope_controller.h"
#include "game/gameplay/rope/rope_level_check.h"
#include "game/gameplay/rope/rope_level_loader.h"
#include "game/profile/user_config.h"

namespace {

namespace fs = std::filesystem;
using hh::game::RopeController;

// Thirty small blocks in a grid, each both a collider (for the hem) and a snapshot.
RopeController* CrowdedRope(hh::Object*& nav) {
  hh::Object* o = hh::Object::Create("Rope");
  auto* rope = o->AddComponent<RopeController>();
  rope->layermaskObstacle = 1 << hh::game::GameManager::kLayerRopeObstacle;
  rope->line = o->AddComponent<hh::LineRenderer>();
  nav = hh::Object::Create("Navigator");
  rope->navigator = nav->AddComponent<hh::game::RopeNavigatorController>();
  for (int row = 0; row < 6; ++row)
    for (int col = 0; col < 5; ++col) {
      hh::Object* b = hh::Object::Create("Obstacle");
      b->SetLayer(hh::game::GameManager::kLayerRopeObstacle);
      b->SetPosition({-3.0f + 1.5f * float(col), -4.0f + 1.6f * float(row), 0});
      auto* c = b->AddComponent<hh::PolygonCollider2D>();
      c->SetPoints({{-0.3f, -0.3f}, {0.3f, -0.3f}, {0.3f, 0.3f}, {-0.3f, 0.3f}});
      rope->ownColls.emplace_back(c, rope->lineWidth2);
    }
  hh::Physics2D::SyncTransforms();
  return rope;
}

// Moves the end as the console does: towards `to` by at most maxDragPerFrame a frame.
void Chase(RopeController* rope, glm::vec2 to) {
  for (int guard = 0; guard < 1000; ++guard) {
    const glm::vec2 c = rope->GetNavigatorPosition();
    const glm::vec2 d = to - c;
    if (glm::length(d) <= 0.5f) {
      rope->SetNavigatorPosition(to);
      return;
    }
    rope->SetNavigatorPosition(c + glm::normalize(d) * 0.5f);
  }
}

// The rope snakes up between the rows of blocks, wrapping them, to about 300 points; then each
// frame moves its end half a unit, back and forth, in the open space at the top.
void BM_RopeDragFrame(benchmark::State& state) {
  hh::Engine engine;
  hh::Object* nav = nullptr;
  RopeController* rope = CrowdedRope(nav);
  nav->SetPosition({-3.8f, -4.8f, 0});
  rope->Init({-3.6f, -4.8f});
  const glm::vec2 path[] = {{3.6f, -4.8f}, {3.6f, -3.2f}, {-3.6f, -3.2f}, {-3.6f, -1.6f},
                            {3.6f, -1.6f}, {3.6f, 0.0f},  {-3.6f, 0.0f},  {-3.6f, 1.6f},
                            {3.6f, 1.6f},  {3.6f, 4.6f},  {0.0f, 4.6f}};
  for (glm::vec2 p : path) Chase(rope, p);
  const glm::vec2 a{0, 4.6f}, b{-1.5f, 4.6f};
  bool forth = true;
  for (auto _ : state) {
    const glm::vec2 c = rope->GetNavigatorPosition();
    const glm::vec2 to = forth ? b : a;
    const glm::vec2 d = to - c;
    if (glm::length(d) <= 0.5f) {
      rope->SetNavigatorPosition(to);
      forth = !forth;
    } else {
      rope->SetNavigatorPosition(c + glm::normalize(d) * 0.5f);
    }
  }
  state.counters["points"] = double(rope->points.points.size());
  state.counters["obstacles"] = double(rope->ownColls.size());
}
BENCHMARK(BM_RopeDragFrame)->Unit(benchmark::kMicrosecond);

// Half a unit to and fro along x, a frame at a time, as a finger wiggling the navigator does.
void DragToAndFro(benchmark::State& state, RopeController* rope) {
  bool forth = false;
  for (auto _ : state) {
    const glm::vec2 c = rope->GetNavigatorPosition();
    rope->SetNavigatorPosition(c + glm::vec2(forth ? 0.5f : -0.5f, 0));
    forth = !forth;
  }
  state.counters["points"] = double(rope->points.points.size());
}

// The worst case for the free-run walk: a 300-point straight rope with every point in view, so
// every sub-step walks the whole rope (the thirty snapshots lie well away from it).
void BM_RopeDragFrameStraight(benchmark::State& state) {
  hh::Engine engine;
  hh::Object* nav = nullptr;
  RopeController* rope = CrowdedRope(nav);
  for (auto& m : rope->ownColls)
    for (glm::vec2& p : m.points) p.y += 20;  // the same blocks, out of the way
  for (auto& m : rope->ownColls) m.UpdateValue();
  nav->SetPosition({-15, 8, 0});
  rope->layermaskObstacle = 0;
  rope->Init({-14.9f, 8});
  Chase(rope, {14.9f, 8});
  DragToAndFro(state, rope);
}
BENCHMARK(BM_RopeDragFrameStraight)->Unit(benchmark::kMicrosecond);

// A 300-point straight rope lying through the crowd: it runs between two rows of blocks, slightly
// slanted, so the far runs of the rope see a box over both rows and still must be asked about them.
void BM_RopeDragFrameStraightThroughCrowd(benchmark::State& state) {
  hh::Engine engine;
  hh::Object* nav = nullptr;
  RopeController* rope = CrowdedRope(nav);
  nav->SetPosition({-15, -0.35f, 0});
  rope->Init({-14.9f, -0.35f});
  Chase(rope, {14.9f, 0.35f});
  DragToAndFro(state, rope);
  state.counters["obstacles"] = double(rope->ownColls.size());
}
BENCHMARK(BM_RopeDragFrameStraightThroughCrowd)->Unit(benchmark::kMicrosecond);

// A shipped rope level's solution, from the first touch to the character at its toilet.
void BM_RopeLevelSolution(benchmark::State& state) {
  const std::string path = "RopeRescue/Level" + std::to_string(state.range(0));
  const fs::path dir = fs::temp_directory_path() / "hurryhome-rope-bench";
  fs::create_directories(dir);
  hh::DataFolder::Set(dir);
  hh::game::art::RegisterArt();
  hh::game::RegisterSoundTemplates();
  hh::game::RopeLevelLoader().RegisterLevels();
  hh::game::UserConfig::ResetInstance();
  hh::game::UserConfig::Instance().Init();
  hh::Screen::SetSize(1080, 1920);
  hh::Debug::SetLogEnabled(false);

  double simulated = 0, wall = 0;
  for (auto _ : state) {
    hh::Engine engine;
    hh::Input::Reset();
    if (!hh::game::LevelCheck::PlayLevel(path, false).empty()) {
      state.SkipWithError("the level did not load");
      break;
    }
    engine.Step(1.0f / 60);
    hh::Handle<hh::game::RopeRescue::CharacterController> character =
        hh::game::GameManager::Instance()->currentRopeLevel->character;
    const auto drag = *hh::game::RopeLevelCheck::CurrentSolution();
    const auto start = std::chrono::steady_clock::now();
    const float from = hh::Time::time();
    hh::game::LevelCheck::Drag(engine, drag);
    while (character && !character->atToilet() && !character->isDie && hh::Time::time() - from < 30)
      engine.Step(1.0f / 60);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!character || !character->atToilet()) state.SkipWithError("the level was not won");
    simulated += hh::Time::time() - from;
    wall += seconds;
    state.SetIterationTime(seconds);
  }
  state.counters["game_s"] = simulated / double(state.iterations());
  state.counters["x_realtime"] = wall > 0 ? simulated / wall : 0;
  hh::PlayerPrefs::Close();
  hh::game::UserConfig::ResetInstance();
  hh::DataFolder::Set("");
  fs::remove_all(dir);
}
// Level 19 has the longest rope of the ramp; 1 the shortest.
BENCHMARK(BM_RopeLevelSolution)->Arg(1)->Arg(19)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
