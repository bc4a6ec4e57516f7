// What keeping a session costs the window, and how fast a kept session plays back headless.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/log.h"
#include "engine/runtime/run_state.h"
#include "game/profile/int_list_preference.h"
#include "platform/headless/headless_runner.h"
#include "platform/platform_setup.h"
#include "platform/replay/session_recorder.h"

namespace {

using namespace hh;
using namespace hh::platform;
namespace fs = std::filesystem;

nlohmann::json Header() {
  return {{"format", SessionRecorder::kFormat}, {"version", HH_VERSION}, {"seed", "1"}, {"screen", {1080, 1920}},
          {"options", nlohmann::json::object()}, {"data", {{"prefs", nlohmann::json::array()}, {"files", nlohmann::json::object()}}}};
}

// The main thread's share of a frame: an idle frame, or one with a finger moving (a line being
// drawn). "bytes/min" is what a minute of such frames adds to the recording.
void BM_RecordFrame(benchmark::State& state) {
  const bool drawing = state.range(0) != 0;
  SessionRecorder recorder(size_t(1) << 30);
  recorder.Begin(Header());
  const size_t start = recorder.Text().size();
  float x = 100;
  for (auto _ : state) {
    if (drawing) recorder.Pointer({0, TouchPhase::Moved, {x += 1.37f, 812.25f}});
    recorder.Frame(0.0166731f, 0);
  }
  const double perFrame = double(recorder.Text().size() - start) / double(state.iterations());
  state.counters["bytes/min"] = perFrame * 60 * 60;
  state.SetLabel(drawing ? "a finger moving" : "idle");
}
BENCHMARK(BM_RecordFrame)->Arg(0)->Arg(1)->ArgNames({"drawing"});

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A session of consent, the main menu and one won level (or four, the bonus offer declined on the
// way: start-up weighs less in a longer session), recorded by the window and then replayed
// headless; "x real time" is the game time played per second of the replay.
void BM_ReplayHeadless(benchmark::State& state) {
  static bool installed = false;
  if (!installed) InstallPlatform();
  installed = true;
  Debug::SetStderrEcho(false);
  const fs::path dir = fs::temp_directory_path() / ("hurryhome-replay-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string script = R"({"until": {"menu": "PopupGDPR"}, "timeout": 12}
{"tap": "PopupGDPR/btnAgree"}
{"until": {"menu": "MainMenu"}, "timeout": 12}
{"tap": "MainMenu/PlayBtn"}
)";
  const std::string level = R"({"until": {"type": "level", "op": "load"}, "timeout": 4}
{"wait": 1.5}
{"solve": true}
{"until": {"menu": "WinMenu"}, "timeout": 10}
{"wait": 3}
)";
  for (int i = 1; i <= state.range(0); ++i) {
    if (i > 1) script += R"({"tap": "WinMenu/NextBtn"})" "\n";
    if (i == 4) script += R"({"until": {"menu": "BonusMenu"}, "timeout": 4})" "\n" R"({"tap": "BonusMenu/MissIt"})" "\n";
    script += level;
  }
  std::ofstream(dir / "script.jsonl") << script;
  // Recorded by the game's own window (under SDL's dummy video driver), as a player's session is.
  const std::string toilets = game::EncodeIntList({0, 1, 2, 3, 4, 5});
  const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" HH_BINARY "' --script '" +
                              (dir / "script.jsonl").string() + "' --ads nofill --data-dir '" +
                              (dir / "data").string() + "' --pref ToiletOwner=string:" + toilets +
                              " --pref IsFirstShowBuildMenu=int:1 --record '" + (dir / "rec.jsonl").string() +
                              "' > /dev/null 2>&1";
  if (std::system(command.c_str()) != 0) state.SkipWithError("the session to record did not play");
  long frames = 0;
  std::ifstream recording(dir / "rec.jsonl");
  for (std::string line; std::getline(recording, line);)
    if (line.starts_with("{\"end\"")) frames = nlohmann::json::parse(line)["end"].value("frames", 0L);
  LaunchOptions replay;
  replay.mode = LaunchOptions::Mode::Headless;
  replay.replay = (dir / "rec.jsonl").string();
  double wall = 0, cpu = 0;
  for (auto _ : state) {
    const auto began = std::chrono::steady_clock::now();
    const double cpuBegan = ProcessCpuSeconds();
    // Each replay is a process's run: it starts from nothing the last one left.
    RunState run;
    Debug::SetStderrEcho(false);
    if (RunScript(replay, nullptr) != 0) state.SkipWithError("the replay did not play");
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    cpu += ProcessCpuSeconds() - cpuBegan;
  }
  const double played = double(frames) / 60.0 * double(state.iterations());
  state.counters["x real time"] = played / wall;
  // On a shared machine the wall clock counts the other programs' turns too.
  state.counters["x real time, cpu"] = played / cpu;
  state.counters["frames"] = double(frames);
  fs::remove_all(dir);
}
BENCHMARK(BM_ReplayHeadless)->Arg(1)->Arg(4)->ArgNames({"levels"})->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
