#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "engine/runtime/run_state.h"

namespace {

// Every test plays in a run of its own, begun before its fixture and ended after it: what one
// test changes of the engine's state, or registers, is gone before the next, in any order and in
// one process. A fixture may still hold a run of its own (runs nest).
class RunPerTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { run_.emplace(); }
  void OnTestEnd(const ::testing::TestInfo&) override { run_.reset(); }
  std::optional<hh::RunState> run_;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // A test that reaches the default data folder finds a throwaway one, never the developer's own
  // game progress.
  std::string home = (std::filesystem::temp_directory_path() / "hh-tests-XXXXXX").string();
  if (mkdtemp(home.data())) setenv("XDG_DATA_HOME", home.c_str(), 1);
  ::testing::UnitTest::GetInstance()->listeners().Append(new RunPerTest);
  const int result = RUN_ALL_TESTS();
  std::error_code ec;
  std::filesystem::remove_all(home, ec);
  return result;
}
