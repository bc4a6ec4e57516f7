/*
 * Starts the game as a separate process through the shell and collects its exit code, trace and
 * error output. Script, trace, error text and game data share one TempDir, which is deleted when
 * RunHeadless returns, so everything is read into GameRun before that.
 */
#include "support/run_game.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/profile/int_list_preference.h"
#include "platform/headless/script.h"

namespace hh::test {

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "hurryhome-test-XXXXXX").string();
  // mkdtemp replaces the X's inside tmpl itself. If it fails, the path stays empty and the
  // destructor removes nothing.
  path_ = mkdtemp(tmpl.data()) ? tmpl : std::string();
}

TempDir::~TempDir() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

std::vector<nlohmann::json> GameRun::Find(const nlohmann::json& pattern) const {
  std::vector<nlohmann::json> out;
  for (auto& r : trace)
    if (platform::TraceMatches(pattern, r)) out.push_back(r);
  return out;
}

GameRun RunHeadless(const std::string& script, const std::vector<std::string>& extraArgs) {
  TempDir dir;
  const std::string scriptPath = dir.path() + "/script.jsonl";
  const std::string tracePath = dir.path() + "/trace.jsonl";
  const std::string errPath = dir.path() + "/stderr.txt";
  std::ofstream(scriptPath) << script;
  std::string cmd = std::string("SDL_AUDIODRIVER=dummy '") + HH_BINARY + "' --headless --script '" +
                    scriptPath + "' --trace '" + tracePath + "' --data-dir '" + dir.path() + "/data'";
  // The toilet offer covers every toilet level until the player owns all but one toilet; a run
  // owns them all unless its own --pref says otherwise (the shop tests play the offer).
  cmd += " --pref 'ToiletOwner=string:" + game::EncodeIntList({0, 1, 2, 3, 4, 5}) + "'";
  // Arguments are wrapped in single quotes for the shell, so they must not contain one.
  for (auto& a : extraArgs) cmd += " '" + a + "'";
  cmd += " 2> '" + errPath + "' > /dev/null";
  GameRun run;
  const int status = std::system(cmd.c_str());
  // A game ended by a signal has no exit code and gives -1, which no expected code equals.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream trace(tracePath);
  // A line that isn't valid JSON becomes a discarded value instead of throwing.
  for (std::string line; std::getline(trace, line);)
    if (!line.empty()) run.trace.push_back(nlohmann::json::parse(line, nullptr, false));
  std::stringstream err;
  err << std::ifstream(errPath).rdbuf();
  run.stderrText = err.str();
  return run;
}

}  // namespace hh::test
