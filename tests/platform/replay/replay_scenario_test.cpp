// A window session recorded as it is played, replayed headless to the same trace; a crash's
// report replays to the crash; a recording that cannot be trusted says so in one line.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/profile/int_list_preference.h"
#include "support/run_game.h"

namespace hh::platform {
namespace {

namespace fs = std::filesystem;

struct Result {
  int code = -1;    // exit code, or -signal
  std::string err;  // standard error
};

Result Run(const std::string& env, const std::string& args, const std::string& errFile) {
  const std::string cmd = env + " '" + HH_BINARY + "' " + args + " > /dev/null 2> '" + errFile + "'";
  const int status = std::system(cmd.c_str());
  Result r;
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? -WTERMSIG(status) : -1000;
  std::stringstream err;
  err << std::ifstream(errFile).rdbuf();
  r.err = err.str();
  return r;
}

Result Window(const std::string& args, const std::string& errFile) {
  // The shell reports a process killed by a signal as 128 + the signal.
  Result r = Run("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy", args, errFile);
  if (r.code > 128) r.code = -(r.code - 128);
  return r;
}

Result Replay(const std::string& what, const std::string& trace, const std::string& errFile) {
  return Run("SDL_AUDIODRIVER=dummy", "--replay '" + what + "' --trace '" + trace + "'", errFile);
}

std::vector<std::string> Lines(const std::string& file) {
  std::vector<std::string> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(line);
  return out;
}

const char* kScript = R"({"until": {"menu": "PopupGDPR"}, "timeout": 12}
{"tap": "PopupGDPR/btnAgree"}
{"until": {"menu": "MainMenu"}, "timeout": 12}
{"tap": "MainMenu/PlayBtn"}
{"until": {"type": "level", "op": "load"}, "timeout": 4}
{"wait": 1.5}
{"solve": true}
{"until": {"menu": "WinMenu"}, "timeout": 10}
{"key": "back"}
{"mark": "played"}
)";

class ReplayScenario : public testing::Test {
 protected:
  // The toilet offer would cover the level: the player owns every toilet.
  static std::string Owned() { return " --pref 'ToiletOwner=string:" + game::EncodeIntList({0, 1, 2, 3, 4, 5}) + "' "; }
  std::string Path(const std::string& name) const { return dir.path() + "/" + name; }
  test::TempDir dir;
};

// The runner's script played in the window (the taps, the solved level's pointers, a key), and
// the window's own records around it: the headless replay writes the same trace, line for line.
TEST_F(ReplayScenario, AScriptedWindowSessionReplaysHeadlessToTheSameTrace) {
  std::ofstream(Path("script.jsonl")) << kScript;
  const Result window = Window("--data-dir '" + Path("data") + "' --resolution 270x480 --ads nofill" + Owned() + "--script '" +
                                   Path("script.jsonl") + "' --record '" + Path("rec.jsonl") + "' --trace '" +
                                   Path("window.jsonl") + "'",
                               Path("window.txt"));
  ASSERT_EQ(window.code, 0) << window.err;
  const std::vector<std::string> recorded = Lines(Path("window.jsonl"));
  bool won = false;
  for (const std::string& line : recorded) won |= line.find("\"level_win\"") != std::string::npos;
  ASSERT_TRUE(won) << "the session wins a level";

  const Result replay = Replay(Path("rec.jsonl"), Path("replay.jsonl"), Path("replay.txt"));
  ASSERT_EQ(replay.code, 0) << replay.err;
  EXPECT_EQ(Lines(Path("replay.jsonl")), recorded);

  // As a bug report: the trace beside the recording is checked, and a record that differs is
  // named by its frame and place.
  fs::create_directories(Path("report"));
  fs::copy_file(Path("rec.jsonl"), Path("report/recording.jsonl"));
  std::vector<std::string> edited = recorded;
  const size_t at = edited.size() / 2;
  edited[at].replace(edited[at].find("\"t\":"), 4, "\"t\":9");
  {
    std::ofstream out(Path("report/trace.jsonl"));
    for (const std::string& line : edited) out << line << "\n";
  }
  const Result diverged = Replay(Path("report"), Path("replay2.jsonl"), Path("replay2.txt"));
  EXPECT_EQ(diverged.code, 3) << diverged.err;
  EXPECT_NE(diverged.err.find("trace record " + std::to_string(at + 1)), std::string::npos) << diverged.err;
  EXPECT_NE(diverged.err.find("at frame "), std::string::npos) << diverged.err;
}

// The player's own session: frames as long as the clock made them, outside answers when they
// came, a data folder the last session left behind.
TEST_F(ReplayScenario, ALiveWindowSessionReplaysToTheSameTrace) {
  const std::string data = "--data-dir '" + Path("data") + "' --resolution 270x480 ";
  ASSERT_EQ(Window(data + "--max-time 0.5", Path("first.txt")).code, 0);
  const Result window =
      Window(data + "--max-time 1.5 --record '" + Path("rec.jsonl") + "' --trace '" + Path("window.jsonl") + "'",
             Path("window.txt"));
  ASSERT_EQ(window.code, 0) << window.err;
  const Result replay = Replay(Path("rec.jsonl"), Path("replay.jsonl"), Path("replay.txt"));
  ASSERT_EQ(replay.code, 0) << replay.err;
  const std::vector<std::string> recorded = Lines(Path("window.jsonl"));
  EXPECT_GT(recorded.size(), 10u);
  EXPECT_EQ(Lines(Path("replay.jsonl")), recorded);
}

// "Report a problem" pressed with the pointer is pressed inside a frame: the report still ends
// where its recording does, and replays whole.
TEST_F(ReplayScenario, AReportFromTheSettingsRowReplaysToItsOwnTrace) {
  std::ofstream(Path("script.jsonl")) << R"({"until": {"menu": "PopupGDPR"}, "timeout": 12}
{"tap": "PopupGDPR/btnAgree"}
{"until": {"menu": "MainMenu"}, "timeout": 12}
{"tap": "MainMenu/SettingBtn"}
{"until": {"menu": "SettingMenu"}, "timeout": 4}
{"wait": 1}
{"down": [135, 120], "screen": true}
{"up": [135, 120], "screen": true}
{"wait": 0.5}
)";
  const Result window = Window("--data-dir '" + Path("data") + "' --resolution 270x480 --ads nofill --script '" +
                                   Path("script.jsonl") + "'",
                               Path("window.txt"));
  ASSERT_EQ(window.code, 0) << window.err;
  std::vector<fs::path> reports;
  for (const auto& e : fs::directory_iterator(Path("data") + "/reports"))
    if (e.path().filename().string().rfind("crash_", 0) != 0) reports.push_back(e.path());
  ASSERT_EQ(reports.size(), 1u) << window.err;
  EXPECT_TRUE(fs::exists(reports[0] / "snapshot.png"));
  const Result replay = Replay(reports[0].string(), Path("replay.jsonl"), Path("replay.txt"));
  EXPECT_EQ(replay.code, 0) << replay.err;
  EXPECT_NE(replay.err.find("the trace agrees record for record"), std::string::npos) << replay.err;
}

TEST_F(ReplayScenario, ACrashWritesAReportThatReplaysToTheCrash) {
  std::ofstream(Path("script.jsonl")) << kScript;
  const Result crashed = Window("--data-dir '" + Path("data") + "' --resolution 270x480 --ads nofill --script '" +
                                    Path("script.jsonl") + "' --crash-at-frame 400",
                                Path("crash.txt"));
  ASSERT_EQ(crashed.code, -SIGSEGV) << crashed.err;
  std::vector<fs::path> reports;
  for (const auto& e : fs::directory_iterator(Path("data") + "/reports")) reports.push_back(e.path());
  ASSERT_EQ(reports.size(), 1u);
  for (const char* file : {"recording.jsonl", "trace.jsonl", "log.txt", "version.txt"})
    EXPECT_TRUE(fs::exists(reports[0] / file)) << file;
  EXPECT_NE(crashed.err.find(reports[0].string()), std::string::npos) << "it says where the report went";

  const Result replay = Replay(reports[0].string(), Path("replay.jsonl"), Path("replay.txt"));
  EXPECT_EQ(replay.code, 0) << replay.err;
  EXPECT_NE(replay.err.find("replayed 400 frames, to where the recorded session crashed (SIGSEGV); the trace agrees"),
            std::string::npos)
      << replay.err;
}

}  // namespace
}  // namespace hh::platform
