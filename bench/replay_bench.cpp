// What keeping a session costs the window, and how fast a kept session plays back headless.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/log.h"
#include "game/profile/int_list_preference.h"
#include "platform/headless/headless_runner.h"
#include "platform/platform_setup.h"
#include "platform/replay/recorded_session.h"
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

// A session of consent, the main menu and a won level, recorded as the window keeps it and then
// replayed headless; "x real time" is the game time played per second of the replay.
void BM_ReplayHeadless(benchmark::State& state) {
  static bool installed = false;
  if (!installed) InstallPlatform();
  installed = true;
  Debug::SetStderrEcho(false);
  const fs::path dir = fs::temp_directory_path() / ("hurryhome-replay-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "script.jsonl") << R"({"until": {"menu": "PopupGDPR"}, "timeout": 12}
{"tap": "PopupGDPR/btnAgree"}
{"until": {"menu": "MainMenu"}, "timeout": 12}
{"tap": "MainMenu/PlayBtn"}
{"until": {"type": "level", "op": "load"}, "timeout": 4}
{"wait": 1.5}
{"solve": true}
{"until": {"menu": "WinMenu"}, "timeout": 10}
{"wait": 3}
)";
  LaunchOptions record;
  record.mode = LaunchOptions::Mode::Headless;
  record.script = (dir / "script.jsonl").string();
  record.dataDir = (dir / "data").string();
  record.ads = "nofill";
  record.prefs.push_back({"ToiletOwner", "string", game::EncodeIntList({0, 1, 2, 3, 4, 5})});
  long frames = 0;
  {
    RecordedSession session(record, false);
    RunScript(record, nullptr);
    session.Finish();
    frames = session.recorder().frames();
    std::ofstream(dir / "rec.jsonl") << session.recorder().Text();
  }
  LaunchOptions replay;
  replay.mode = LaunchOptions::Mode::Headless;
  replay.replay = (dir / "rec.jsonl").string();
  double wall = 0;
  for (auto _ : state) {
    const auto began = std::chrono::steady_clock::now();
    if (RunScript(replay, nullptr) != 0) state.SkipWithError("the replay did not play");
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  }
  const double played = double(frames) / 60.0 * double(state.iterations());
  state.counters["x real time"] = played / wall;
  state.counters["frames"] = double(frames);
  fs::remove_all(dir);
}
BENCHMARK(BM_ReplayHeadless)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
