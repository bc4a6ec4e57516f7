#include "engine/storage/preference_store.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <random>

#include <gtest/gtest.h>

#include "support/storage_fixture.h"

namespace hh {
namespace {

namespace fs = std::filesystem;

using testing::ReadAll;
using testing::WriteAll;

class PreferenceStoreTest : public ::testing::Test {
 protected:
  testing::TempDataFolder folder;
  testing::TraceRecorder recorder;
  fs::path file = folder / "prefs.db";
};

TEST_F(PreferenceStoreTest, ValuesOfEveryKindSurviveReopening) {
  // Keys and values that would break a query built by pasting text.
  const std::string hostileKey = "a'); DROP TABLE prefs; --";
  const std::string hostileValue = std::string("quote ' \" nul \0 end", 19) + "\xff\xfe";
  {
    PreferenceStore store(file);
    ASSERT_TRUE(store.persistent());
    store.SetInt("coin", -2147483647 - 1);
    store.SetFloat("volume", 0.1f);
    store.SetString(hostileKey, hostileValue);
    store.SetString("", "empty key");
    store.SetInt("gone", 1);
    store.DeleteKey("gone");
    store.SetInt("changed", 1);
    store.SetString("changed", "now a string");
  }
  PreferenceStore store(file);
  EXPECT_EQ(store.GetInt("coin"), -2147483647 - 1);
  EXPECT_EQ(store.GetFloat("volume"), 0.1f);
  EXPECT_EQ(store.GetString(hostileKey), hostileValue);
  EXPECT_EQ(store.GetString(""), "empty key");
  EXPECT_FALSE(store.HasKey("gone"));
  EXPECT_EQ(store.GetString("changed"), "now a string");
  EXPECT_EQ(store.GetInt("absent", 3), 3);
}

// A value of another kind, from an older build or a hand edit, is read when it converts without
// loss and is never replaced until it is set: 110 coins stored as text stay 110 coins.
TEST_F(PreferenceStoreTest, AnotherKindIsReadWithoutLossAndLeftAlone) {
  struct Case {
    const char* key;
    std::function<void(PreferenceStore&)> store;
    std::function<bool(const PreferenceStore&)> reads;
    const char* logged;
  } cases[] = {
      {"coin", [](auto& s) { s.SetString("coin", "110"); },
       [](auto& s) { return s.GetInt("coin", 0) == 110; },
       "\"coin\" holds the text \"110\"; read as the integer 110"},
      {"whole text", [](auto& s) { s.SetString("whole text", "4.0"); },
       [](auto& s) { return s.GetInt("whole text", 1) == 4; }, "read as the integer 4"},
      {"music", [](auto& s) { s.SetFloat("music", 1.0f); }, [](auto& s) { return s.GetInt("music", 0) == 1; },
       "holds the float 1; read as the integer 1"},
      {"half", [](auto& s) { s.SetFloat("half", 0.5f); }, [](auto& s) { return s.GetInt("half", 7) == 7; },
       "holds the float 0.5, not an integer; the game uses 7"},
      {"words", [](auto& s) { s.SetString("words", "lots"); },
       [](auto& s) { return s.GetInt("words", 3) == 3; },
       "not an integer; the game uses 3 and keeps the stored value"},
      {"too big", [](auto& s) { s.SetString("too big", "1e10"); },
       [](auto& s) { return s.GetInt("too big", 0) == 0; }, "not an integer"},
      {"volume", [](auto& s) { s.SetInt("volume", 1); },
       [](auto& s) { return s.GetFloat("volume", 0) == 1.0f; }, "holds the integer 1; read as the number 1"},
      {"volume text", [](auto& s) { s.SetString("volume text", "0.25"); },
       [](auto& s) { return s.GetFloat("volume text", 0) == 0.25f; }, "read as the number 0.25"},
      {"not finite", [](auto& s) { s.SetString("not finite", "inf"); },
       [](auto& s) { return s.GetFloat("not finite", 2) == 2.0f; }, "not a number; the game uses 2"},
      {"name", [](auto& s) { s.SetInt("name", -3); }, [](auto& s) { return s.GetString("name", "") == "-3"; },
       "holds the number -3; read as the text \"-3\""},
      {"line\nbreak", [](auto& s) { s.SetString("line\nbreak", "x"); },
       [](auto& s) { return s.GetInt("line\nbreak", 0) == 0; }, "\"line\\nbreak\" holds the text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    fs::remove(file);
    {
      PreferenceStore writer(file);
      c.store(writer);
    }
    const std::string stored = ReadAll(file);
    recorder.records.clear();
    {
      PreferenceStore store(file);
      EXPECT_TRUE(c.reads(store));
      EXPECT_TRUE(c.reads(store));  // a menu reads every frame; the log says it once
      auto warnings = recorder.Logs("warning");
      ASSERT_EQ(warnings.size(), 1u);
      EXPECT_NE(warnings[0].find(c.logged), std::string::npos) << warnings[0];
      EXPECT_EQ(warnings[0].find('\n'), std::string::npos) << warnings[0];
    }
    EXPECT_EQ(ReadAll(file), stored) << "reading alone rewrote the file";
  }
}

TEST_F(PreferenceStoreTest, DeleteAllEmptiesTheFileToo) {
  {
    PreferenceStore store(file);
    store.SetInt("a", 1);
    store.SetString("b", "x");
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("a"));
    store.SetInt("after", 2);
  }
  PreferenceStore store(file);
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_EQ(store.GetInt("after"), 2);
}

TEST_F(PreferenceStoreTest, EverySetWritesATraceRecord) {
  PreferenceStore store(file);
  store.SetInt("coin", 20);
  store.SetFloat("speed", 1.5f);
  store.SetString("name", "x");
  auto prefs = recorder.OfType("pref");
  ASSERT_EQ(prefs.size(), 3u);
  EXPECT_EQ(prefs[0]["key"], "coin");
  EXPECT_EQ(prefs[0]["value"], 20);
  EXPECT_EQ(prefs[1]["value"], 1.5);
  EXPECT_EQ(prefs[2]["value"], "x");
}

// A file that is not a healthy database is kept aside, byte for byte, and a fresh store starts.
TEST_F(PreferenceStoreTest, BrokenFileIsSetAsideAndAFreshStoreStarts) {
  std::string header = "SQLite format 3";
  header += '\0';
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"text", "this is not a database at all, just some words in a file.\n"},
      {"header then garbage", header + std::string(4096, '\x5a')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(file);
    fs::remove(fs::path(file) += ".broken");
    WriteAll(file, c.bytes);
    recorder.records.clear();
    {
      PreferenceStore store(file);
      EXPECT_TRUE(store.persistent());
      EXPECT_FALSE(store.HasKey("coin"));
      store.SetInt("coin", 4);
    }
    EXPECT_FALSE(recorder.Logs("error").empty());
    EXPECT_EQ(ReadAll(fs::path(file) += ".broken"), c.bytes);
    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("coin"), 4);
  }
}

// Runs `body` in a child process and returns its exit status; gtest assertions do not cross
// the fork, so the child reports through its exit code.
template <class Body>
int InChild(Body body) {
  pid_t pid = fork();
  if (pid == 0) {
    int code = body();
    _exit(code);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// A full disk, made with a file-size limit: the write fails, is logged, the value stays in
// memory, and Save() retries it once there is room again.
TEST_F(PreferenceStoreTest, FailedWriteKeepsTheValueInMemory) {
  for (bool roomAgain : {false, true}) {
    SCOPED_TRACE(roomAgain ? "room again" : "still full");
    fs::remove(file);
    { PreferenceStore(file).SetInt("coin", 5); }
    int code = InChild([&] {
      PreferenceStore store(file);
      signal(SIGXFSZ, SIG_IGN);
      rlimit full{0, RLIM_INFINITY};
      setrlimit(RLIMIT_FSIZE, &full);
      store.SetInt("coin", 9);
      if (store.GetInt("coin") != 9) return 1;
      if (store.pendingWrites() != 1) return 2;
      if (recorder.Logs("error").empty()) return 3;
      if (!roomAgain) return 0;
      rlimit room{RLIM_INFINITY, RLIM_INFINITY};
      setrlimit(RLIMIT_FSIZE, &room);
      store.Save();
      return store.pendingWrites() == 0 ? 0 : 4;
    });
    ASSERT_EQ(code, 0);
    EXPECT_EQ(PreferenceStore(file).GetInt("coin"), roomAgain ? 9 : 5);
  }
}

// A folder the game may not write (a read-only mount, another user's folder): everything stored,
// the log not yet folded into the file included, is read; the session plays on and says once,
// with the true reason, that it saves nothing. Root ignores modes, so the reader drops to nobody.
TEST_F(PreferenceStoreTest, ReadOnlyFolderReadsEverythingAndSavesNothing) {
  InChild([&] {
    PreferenceStore store(file);
    store.SetInt("coin", 110);
    store.SetString("note", "only in the log");
    kill(getpid(), SIGKILL);
    return 0;
  });
  ASSERT_TRUE(fs::exists(fs::path(file) += "-wal"));
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  for (auto& entry : fs::directory_iterator(folder.path())) fs::permissions(entry.path(), readOnly);
  fs::permissions(folder.path(),
                  readOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec);
  int code = InChild([&] {
    if (geteuid() == 0 && setuid(65534) != 0) return 10;
    recorder.records.clear();
    PreferenceStore store(file);
    if (store.persistent()) return 1;
    if (store.GetInt("coin") != 110 || store.GetString("note") != "only in the log") return 2;
    store.SetInt("coin", 120);
    store.Save();
    if (store.GetInt("coin") != 120) return 3;
    auto errors = recorder.Logs("error");
    if (errors.size() != 1) return 4;
    if (errors[0].find("progress will not be saved") == std::string::npos) return 5;
    if (errors[0].find("Permission denied") == std::string::npos) return 6;
    return 0;
  });
  fs::permissions(folder.path(), fs::perms::owner_all);
  for (auto& entry : fs::directory_iterator(folder.path()))
    fs::permissions(entry.path(), fs::perms::owner_all);
  ASSERT_EQ(code, 0);
  PreferenceStore store(file);
  EXPECT_EQ(store.GetInt("coin"), 110);
  EXPECT_EQ(store.GetString("note"), "only in the log");
}

// A child counts up through the store and reports each value once its set returned; it is
// killed at a random moment. Everything it reported must be there, and the store must open.
TEST_F(PreferenceStoreTest, NothingAcknowledgedIsLostWhenTheProcessIsKilled) {
  std::mt19937 random(1234);
  int lastReported = 0;
  for (int round = 0; round < 6; ++round) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t pid = fork();
    if (pid == 0) {
      close(pipeFds[0]);
      PreferenceStore store(file);
      for (int i = store.GetInt("counter") + 1;; ++i) {
        store.SetString("note", "n" + std::to_string(i));
        store.SetInt("counter", i);
        if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(1);
      }
    }
    close(pipeFds[1]);
    // Let it run for a random number of acknowledged writes, then kill it mid-flight.
    int wanted = std::uniform_int_distribution<int>(20, 400)(random);
    int value = 0;
    for (int got = 0; got < wanted && read(pipeFds[0], &value, sizeof value) == sizeof value; ++got)
      lastReported = value;
    usleep(std::uniform_int_distribution<int>(0, 2000)(random));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    while (read(pipeFds[0], &value, sizeof value) == sizeof value) lastReported = value;
    close(pipeFds[0]);

    PreferenceStore store(file);
    ASSERT_TRUE(store.persistent());
    int counter = store.GetInt("counter");
    EXPECT_GE(counter, lastReported) << "round " << round;
    // The note is set just before the counter, so it is the counter's or the one after.
    std::string note = store.GetString("note");
    EXPECT_TRUE(note == "n" + std::to_string(counter) || note == "n" + std::to_string(counter + 1)) << note;
  }
  EXPECT_GT(lastReported, 0);
}

}  // namespace
}  // namespace hh
