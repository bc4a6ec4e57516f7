#include <stdlib.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/base/log.h"
#include "engine/runtime/engine.h"
#include "engine/sdk/analytics.h"
#include "game/services/zorv_bridge.h"
#include "engine/storage/analytics_db.h"
#include "platform/services/desktop_analytics.h"

namespace {

namespace fs = std::filesystem;

// The desktop analytics on a real file beside the build, its writer running.
class BenchAnalytics {
 public:
  BenchAnalytics() {
    std::string pattern = (fs::current_path() / "hh-bench-XXXXXX").string();
    path = mkdtemp(pattern.data());
    db = std::make_shared<hh::AnalyticsDb>(path / hh::AnalyticsDb::kFileName);
    analytics = std::make_unique<hh::platform::DesktopAnalytics>(db);
    hh::sdk::Analytics::Install(analytics.get());
    hh::Debug::SetLogEnabled(false);  // as the loading flow leaves it for players
  }
  ~BenchAnalytics() {
    hh::sdk::Analytics::Install(nullptr);
    hh::Debug::SetLogEnabled(true);
    analytics.reset();
    db.reset();
    fs::remove_all(path);
  }
  // Now and then the queue is let drain outside the timing, so the figure is the game
  // thread's cost with the writer keeping up, not that of a full queue dropping events.
  void Drain(benchmark::State& state, long i) {
    if (i % 4096) return;
    state.PauseTiming();
    db->Flush();
    state.ResumeTiming();
  }
  fs::path path;
  std::shared_ptr<hh::AnalyticsDb> db;
  std::unique_ptr<hh::platform::DesktopAnalytics> analytics;
};

// What a level end costs the frame: the bridge's typed event, two parameters.
void BM_LogLevelWin(benchmark::State& state) {
  hh::Engine engine;
  BenchAnalytics bench;
  long i = 0;
  for (auto _ : state) {
    hh::game::ZorvBridge::LogLevelCompleteWithParameter(7, 12.5f);
    bench.Drain(state, ++i);
  }
}
BENCHMARK(BM_LogLevelWin)->Repetitions(5)->ReportAggregatesOnly(true);

// An advert event through the bridge: the name looked up, a string parameter.
void BM_LogAdsEvent(benchmark::State& state) {
  hh::Engine engine;
  BenchAnalytics bench;
  long i = 0;
  for (auto _ : state) {
    hh::game::ZorvBridge::LogAdsEvent(hh::game::AdsEvent::InterLoad, "WinLevel", "");
    bench.Drain(state, ++i);
  }
}
BENCHMARK(BM_LogAdsEvent)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
