// The level tools on the shipped levels: the whole level check, the generator making a batch of
// drawing levels, and the difficulty score over the hand-made ramp, each timed by the clock and by this thread's CPU (one core, whatever else
// the machine runs).
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/runtime/engine.h"
#include "engine/scene/resources.h"
#include "engine/time/time.h"
#include "game/game_setup.h"
#include "game/gameplay/draw/level_check.h"
#include "game/gameplay/draw/level_generator.h"
#include "game/gameplay/draw/level_score.h"

namespace {

namespace fs = std::filesystem;
using hh::game::LevelCheck;
using hh::game::LevelGenerator;
using hh::game::LevelScore;

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void Setup() {
  hh::Debug::SetLogEnabled(false);
  hh::Debug::SetStderrEcho(false);
  static bool registered = false;
  if (!registered) hh::game::RegisterGame();
  registered = true;
}

// --check-levels over every shipped level: how many seconds of play a second it gets through.
void BM_CheckShippedLevels(benchmark::State& state) {
  Setup();
  double played = 0, wall = 0, cpu = 0;
  size_t failures = 0;
  for (auto _ : state) {
    const double before = hh::Time::playedInProcess(), cpu0 = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    failures += LevelCheck::CheckLevels().size();
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cpu += CpuSeconds() - cpu0;
    played += hh::Time::playedInProcess() - before;
  }
  if (failures) state.SkipWithError("a shipped level fails the check");
  state.counters["x_realtime"] = wall > 0 ? played / wall : 0;
  state.counters["x_realtime_cpu"] = cpu > 0 ? played / cpu : 0;
}
BENCHMARK(BM_CheckShippedLevels)->Unit(benchmark::kSecond)->Iterations(3);

// A batch of 50 drawing levels, each proven: kept a minute, and candidates tried per level kept.
void BM_GenerateDrawingLevels(benchmark::State& state) {
  Setup();
  const fs::path dir = fs::temp_directory_path() / "hurryhome-generator-bench";
  double kept = 0, tried = 0, wall = 0, cpu = 0;
  std::uint64_t seed = 1;
  for (auto _ : state) {
    fs::remove_all(dir);
    LevelCheck::ScratchData scratch;
    const double cpu0 = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    const auto batch = LevelGenerator::Generate(LevelGenerator::Kind::Drawing, 50, seed++, dir.string());
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cpu += CpuSeconds() - cpu0;
    kept += double(batch.files.size());
    tried += double(batch.tried);
  }
  fs::remove_all(dir);
  state.counters["kept_per_minute"] = wall > 0 ? kept * 60 / wall : 0;
  state.counters["kept_per_cpu_minute"] = cpu > 0 ? kept * 60 / cpu : 0;
  state.counters["tried_per_kept"] = kept > 0 ? tried / kept : 0;
}
BENCHMARK(BM_GenerateDrawingLevels)->Unit(benchmark::kSecond)->Iterations(3);

// --score-levels over the hand-made drawing levels 1 to 60: levels scored a second, and the
// score's rank correlation with their order.
void BM_ScoreHandMadeRamp(benchmark::State& state) {
  Setup();
  LevelCheck::ScratchData scratch;
  const std::string dir = hh::Resources::AssetsDir() + "/levels/Level/";
  double rho = 0, wall = 0, scored = 0;
  for (auto _ : state) {
    std::vector<LevelScore> scores;
    const auto start = std::chrono::steady_clock::now();
    for (int n = 1; n <= 60; ++n) scores.push_back(LevelScore::Of(dir + "Level" + std::to_string(n) + ".json"));
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const auto& s : scores)
      if (!s.error.empty()) state.SkipWithError(s.error.c_str());
    scored += double(scores.size());
    rho = LevelScore::RankCorrelation(scores);
  }
  state.counters["levels_per_second"] = wall > 0 ? scored / wall : 0;
  state.counters["spearman"] = rho;
}
BENCHMARK(BM_ScoreHandMadeRamp)->Unit(benchmark::kSecond)->Iterations(2);

}  // namespace
