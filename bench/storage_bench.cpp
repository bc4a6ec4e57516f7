/*
 * Times storage at three depths: committed writes of an int and of a 64-character string, reads
 * through an initialised user profile, and reads through the static preferences. Each benchmark
 * declares its BenchFolder first, so a store or profile made after it is destroyed before the
 * folder is deleted.
 */
#include <stdlib.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/preference_store.h"
#include "game/profile/user_config.h"

namespace {

namespace fs = std::filesystem;

// A data folder beside the build, on the disk the game would use (not a memory file system).
class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (fs::current_path() / "hh-bench-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X's, so it needs the string's own writable
    // buffer.
    path = mkdtemp(pattern.data());
    hh::DataFolder::Set(path);
  }
  ~BenchFolder() {
    // Closing comes first, while the data folder is still set and on disk.
    hh::PlayerPrefs::Close();
    hh::DataFolder::Set({});
    fs::remove_all(path);
  }
  fs::path path;
};

// One committed write, as every profile setter does.
void BM_WriteThroughSet(benchmark::State& state) {
  BenchFolder folder;
  hh::PreferenceStore store(folder.path / "prefs.db");
  int coin = 0;
  for (auto _ : state) store.SetInt("coin", ++coin);
}
BENCHMARK(BM_WriteThroughSet)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_WriteThroughSetString(benchmark::State& state) {
  BenchFolder folder;
  hh::PreferenceStore store(folder.path / "prefs.db");
  std::string value(64, 'x');
  int n = 0;
  for (auto _ : state) {
    // The first letter moves on each pass (n = 1 gives 'b', n = 26 gives 'a'), so no write repeats
    // the one before.
    value[0] = char('a' + (++n % 26));
    store.SetString("SkinMaleOwner", value);
  }
}
BENCHMARK(BM_WriteThroughSetString)->Repetitions(5)->ReportAggregatesOnly(true);

// What menus do every frame.
void BM_CachedProfileRead(benchmark::State& state) {
  BenchFolder folder;
  hh::game::UserConfig profile;
  profile.Init();
  for (auto _ : state) {
    benchmark::DoNotOptimize(profile.Coin());
    benchmark::DoNotOptimize(profile.Music());
  }
}
BENCHMARK(BM_CachedProfileRead)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_StoreRead(benchmark::State& state) {
  BenchFolder folder;
  hh::PlayerPrefs::SetInt("IsFirstShowBuildMenu", 1);
  for (auto _ : state) benchmark::DoNotOptimize(hh::PlayerPrefs::GetInt("IsFirstShowBuildMenu"));
}
BENCHMARK(BM_StoreRead)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
