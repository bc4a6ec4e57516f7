#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/run_state.h"
#include "fuzz/fuzz_targets.h"

namespace hh::fuzz {
namespace {

namespace fs = std::filesystem;

// Every input that ever broke a loader, replayed through the same entry the fuzzer drives: a
// crash found by `make fuzz` goes into tests/fuzz/regressions/<target>/ and stays fixed.
TEST(FuzzRegressionsTest, EveryInputThatOnceBrokeALoaderIsTakenNow) {
  RunState run;  // what the targets register and switch off is this run's
  const struct Target {
    const char* folder;
    int (*entry)(const std::uint8_t*, std::size_t);
  } targets[] = {
      {"level_file", LevelFile},
      {"save_record", SaveRecord},
      {"list_preference", ListPreference},
      {"runner_script", RunnerScript},
      {"rig", Rig},
      {"audio_recipe", AudioRecipe},
      {"catalogue", Catalogue},
      {"remote_values", RemoteValues},
      {"rope_level", RopeLevel},
      {"notification_texts", NotificationTexts},
      {"picture_manifest", PictureManifest},
      {"strings_table", StringsTable},
      {"recording", Recording},
  };
  int replayed = 0;
  for (const Target& target : targets) {
    const fs::path folder = fs::path(HH_TESTS_DIR) / "fuzz" / "regressions" / target.folder;
    if (!fs::is_directory(folder)) continue;
    for (const auto& entry : fs::directory_iterator(folder)) {
      SCOPED_TRACE(entry.path().string());
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string bytes{std::istreambuf_iterator<char>(in), {}};
      EXPECT_EQ(target.entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
      ++replayed;
    }
  }
  EXPECT_GT(replayed, 0) << "the regression inputs were not found";
}

}  // namespace
}  // namespace hh::fuzz
