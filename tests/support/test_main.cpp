#include <optional>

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
  ::testing::UnitTest::GetInstance()->listeners().Append(new RunPerTest);
  return RUN_ALL_TESTS();
}
