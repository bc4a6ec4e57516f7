#include "engine/base/log.h"

#include <string>

#include <gtest/gtest.h>

#include "support/storage_fixture.h"

namespace hh {
namespace {

// A message quoting outside text stays one line, so a newline in a key or a report cannot pass
// for a second message.
TEST(LogTest, EveryMessageIsOneLine) {
  const struct Case {
    std::string message, logged;
  } cases[] = {
      {"Level: a.json: /toilets/0: fine", "Level: a.json: /toilets/0: fine"},
      {"key \"a\nb\" bad", "key \"a\\nb\" bad"},
      {"report: row 1\r\nrow 2\ttab", "report: row 1\\r\\nrow 2\\ttab"},
      {std::string("nul \0 bell \a del \x7f", 18), "nul \\x00 bell \\x07 del \\x7f"},
      {"caf\xc3\xa9 stays", "caf\xc3\xa9 stays"},
  };
  testing::TraceRecorder recorder;
  for (const Case& c : cases) {
    recorder.records.clear();
    Debug::LogWarning(c.message);
    ASSERT_EQ(recorder.Logs("warning").size(), 1u);
    EXPECT_EQ(recorder.Logs("warning")[0], c.logged);
  }
}

}  // namespace
}  // namespace hh
