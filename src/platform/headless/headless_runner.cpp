/*
 * Plays a script or a recorded session against the engine, frame by frame, and turns the outcome
 * into an exit code. RunScript prepares the steps, the trace and, for a replay, a scratch copy of
 * the data and the recorded clock; Runner then takes one step at a time, and its Frame advances
 * the engine. A run ends early by a throw of one of four small types, which RunScript catches.
 * Trace records flow back to the Runner, for until, and to ExpectedTrace, for the comparison.
 */
#include "platform/headless/headless_runner.h"

#include "platform/frame_stats.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/input/finger_path.h"
#include "engine/input/screen.h"
#include "engine/runtime/engine.h"
#include "engine/sdk/main_thread.h"
#include "engine/sdk/problem_report.h"
#include "engine/storage/data_folder.h"
#include "engine/time/time.h"
#include "engine/time/wall_clock.h"
#include "platform/headless/recording_file.h"
#include "platform/headless/script.h"
#include "platform/replay/trace_writer.h"
#include "platform/hooks.h"
#include "platform/replay/app_state.h"

namespace hh::platform {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Ends the run with exit 1; RunScript puts the line number in front of a text thrown from a step.
struct StepFailed {
  std::string text;
};
// The replay left its recording: said once, and the run ends (exit 3).
struct Diverged {
  std::string text;
};

// What a replay checks its trace against: a bug report's own trace, record for record.
struct ExpectedTrace {
  std::vector<std::string> lines;
  // Counts the records seen, not only those compared, so it can pass the end of lines when the
  // replay writes more than the recording holds.
  size_t next = 0;
  std::string divergence;  // the first difference, once found
  // Compares the written text byte for byte and keeps only the first difference. It only notes it,
  // being called from within the trace writer; Runner::Frame throws once the engine's step is
  // over.
  void Check(std::string_view line, const nlohmann::json& record) {
    if (!divergence.empty() || next >= lines.size()) {
      ++next;
      return;
    }
    if (line != lines[next]) {
      divergence = "the replay left the recording at frame " + std::to_string(record.value("frame", -1L)) +
                   ", trace record " + std::to_string(next + 1) + ": the recording has\n  " + lines[next] +
                   "\nand the replay\n  " + std::string(line);
    }
    ++next;
  }
};
// This and QuitAsked are ordinary ends: the steps left are dropped and the exit code stays 0.
struct TimeUp {};
struct QuitAsked {};

class Runner {
 public:
  Runner(const LaunchOptions& options, TraceWriter& writer,
         const std::function<bool(FrameStats&)>& afterFrame)
      : options_(options), writer_(writer), afterFrame_(afterFrame) {
    // A record either satisfies the until being watched, and is used up by that, or joins recent_
    // for a later until to find.
    writer_.watcher = [this](const nlohmann::json& record) {
      if (watching_ && !matched_ && TraceMatches(pattern_, record))
        matched_ = true;
      else
        recent_.push_back(record);
    };
  }
  // The watcher holds this object's address and the writer outlives it, so it must be detached
  // here.
  ~Runner() { writer_.watcher = nullptr; }

  const FrameStats& stats() const { return stats_; }

  // Advances the engine once, then checks the reasons to stop. Divergence comes first, so a replay
  // that goes wrong and quits in the same frame is still reported as diverged. The margin on the
  // time limit absorbs rounding in the game time.
  void Frame(float dt = kFrame) {
    if (Hooks().beforeFrame) Hooks().beforeFrame();
    const auto start = FrameStats::Now();
    engine_.Step(dt);
    stats_.Simulated(FrameStats::Now() - start);
    if (Hooks().afterStep) Hooks().afterStep(dt);
    if (expected_ && !expected_->divergence.empty()) throw Diverged{expected_->divergence};
    if (engine_.quitRequested()) throw QuitAsked{};
    if (afterFrame_ && !afterFrame_(stats_)) throw QuitAsked{};
    if (options_.maxTime && Time::time() >= *options_.maxTime - 1e-6) throw TimeUp{};
  }

  void RunFor(double seconds) {
    // Rounds up to whole frames: 0.51 s is 30.6, so 31. The small subtraction keeps a product just
    // over a whole number from costing an extra frame.
    const long frames = long(std::ceil(seconds * 60.0 - 1e-6));
    for (long i = 0; i < frames; ++i) Frame();
  }

  void Start() {
    // Seeded before the game starts, so that draws made during its start repeat too.
    if (options_.seed) Random::Seed(*options_.seed);
    if (!Hooks().start) throw StepFailed{"the game cannot start: nothing is registered to start it"};
    if (std::string error = Hooks().start(options_); !error.empty()) throw StepFailed{error};
  }

  void Run(const ScriptStep& s) {
    using K = ScriptStep::Kind;
    switch (s.kind) {
      case K::Wait:
        RunFor(s.seconds);
        break;
      case K::Until:
        Until(s);
        break;
      case K::Down:
        SendPointer(s, TouchPhase::Began, s.points[0]);
        break;
      case K::Move:
        SendPointer(s, TouchPhase::Moved, s.points[0]);
        break;
      case K::Up:
        SendPointer(s, TouchPhase::Ended, s.points[0]);
        break;
      case K::Drag:
        Drag(s, s.points, s.seconds);
        break;
      case K::Tap: {
        if (!Hooks().tap) throw StepFailed{"tap: the user interface is not built yet"};
        if (std::string error = Hooks().tap(s.text); !error.empty()) throw StepFailed{"tap: " + error};
        Frame();
        break;
      }
      case K::Key:
        if (s.text != "back") {
          if (!Hooks().key) throw StepFailed{"key: no keyboard is installed"};
          Hooks().key(s.text);
        } else {
          if (!Hooks().backKey) throw StepFailed{"key: no back key handler is installed"};
          Hooks().backKey();
        }
        Frame();
        break;
      case K::Solve:
        Solve(s);
        break;
      // No frame runs here: the picture shows the state the last step left.
      case K::Snapshot: {
        if (!Hooks().snapshot) throw StepFailed{"snapshot: rendering is not built yet"};
        if (std::string e = Hooks().snapshot(s.text, options_.screenWidth, options_.screenHeight); !e.empty())
          throw StepFailed{"snapshot: " + e};
        break;
      }
      case K::Ads:
        if (!Hooks().setAds) throw StepFailed{"ads: the advert stand-in is not built yet"};
        Hooks().setAds(s.text);
        break;
      case K::Mark:
        trace::Emit({{"type", "mark"}, {"text", s.text}});
        break;
      case K::Frame:
        RecordedFrame(s);
        break;
    }
  }

  void Expect(ExpectedTrace* expected) { expected_ = expected; }
  long framesPlayed() const { return framesPlayed_; }
  // The recorded wall-clock readings, in the order the game made them.
  std::deque<int64_t> wallReadings;

 private:
  // Records written since the last match count too, so an until right after the tap that
  // caused its record still sees it.
  void Until(const ScriptStep& s) {
    pattern_ = s.pattern;
    matched_ = false;
    // The backlog is searched from the earliest record. A match is removed with everything before
    // it, while later ones stay, so consecutive untils have to match in trace order.
    for (size_t i = 0; i < recent_.size(); ++i)
      if (TraceMatches(pattern_, recent_[i])) {
        recent_.erase(recent_.begin(), recent_.begin() + long(i) + 1);
        return;
      }
    // Nothing fitted, so the backlog can go. A limit of 0 s allows no frames, and the step then
    // fails at once.
    recent_.clear();
    watching_ = true;
    const long frames = long(std::ceil(s.seconds * 60.0 - 1e-6));
    for (long i = 0; i < frames && !matched_; ++i) Frame();
    watching_ = false;
    const bool found = matched_;
    matched_ = false;
    if (!found)
      throw StepFailed{"until " + s.pattern.dump() + ": no match within " + Seconds(s.seconds) + " s"};
  }

  glm::vec2 ToScreen(const ScriptStep& s, glm::vec2 p) {
    // Screen points pass unchanged. World points are mapped anew at each send, so a camera that
    // moves during a drag is taken into account.
    if (s.screen) return p;
    if (!Hooks().worldToScreen) throw StepFailed{"pointer: no camera to map world points to the screen"};
    return Hooks().worldToScreen(p);
  }

  void SendPointer(const ScriptStep& s, TouchPhase phase, glm::vec2 p) {
    if (!Hooks().pointer) throw StepFailed{"pointer: input is not built yet"};
    Hooks().pointer({s.finger, phase, ToScreen(s, p)});
    Frame();
  }

  // Down at the first point, one move a frame along the polyline at constant speed, up at the end.
  void Drag(const ScriptStep& s, const std::vector<glm::vec2>& points, double duration) {
    // At least one move even for a zero duration. Half a second gives 30, between a frame for the
    // press and one for the release.
    const long frames = std::max(1L, long(std::lround(duration * 60.0)));
    SendPointer(s, TouchPhase::Began, points.front());
    AlongPolyline(points, frames, [&](glm::vec2 p) { SendPointer(s, TouchPhase::Moved, p); });
    SendPointer(s, TouchPhase::Ended, points.back());
  }

  void Solve(const ScriptStep& s) {
    if (!Hooks().solution) throw StepFailed{"solve: levels are not built yet"};
    auto lines = Hooks().solution();
    if (!lines) throw StepFailed{"solve: no level is being played"};
    for (auto& line : *lines) {
      if (line.size() < 2) throw StepFailed{"solve: the level's hint has a line of fewer than two points"};
      // The length sets the time at 12 units a second: a line of 6 takes 0.5 s, and one shorter
      // than 3.6 takes the minimum of 0.3 s.
      const float length = PolylineLength(line);
      ScriptStep world = s;
      world.screen = false;
      // A brisk finger: fast enough for a test, slow enough that every corner gets a point.
      Drag(world, line, std::max(0.3, double(length) / 12.0));
    }
  }

  // A recorded frame: what reached the game before it, in order, then the frame itself with
  // exactly the outside answers it ran.
  void RecordedFrame(const ScriptStep& s) {
    using K = RecordedInput::Kind;
    const std::string at = "frame " + std::to_string(framesPlayed_ + 1) + " (line " + std::to_string(s.line) + "): ";
    // Inputs are only handed over here, without a frame each as in the script steps; the single
    // frame below sees them together. A missing key or advert hook is passed over, while a missing
    // pointer or tap hook fails the step.
    for (const RecordedInput& in : s.inputs) {
      switch (in.kind) {
        case K::Pointer:
          if (!Hooks().pointer) throw StepFailed{"pointer: input is not built yet"};
          Hooks().pointer(in.pointer);
          break;
        case K::Key:
          if (in.text == "back") {
            if (Hooks().backKey) Hooks().backKey();
          } else if (Hooks().key) {
            Hooks().key(in.text);
          }
          break;
        case K::Tap: {
          if (!Hooks().tap) throw StepFailed{"tap: the user interface is not built yet"};
          // The window found this control; not finding it is the replay leaving the session.
          if (std::string error = Hooks().tap(in.text); !error.empty())
            throw Diverged{at + "the recorded tap on " + in.text + " found nothing: " + error};
          break;
        }
        case K::Ads:
          if (Hooks().setAds) Hooks().setAds(in.text);
          break;
        case K::Screen:
          // A window being watched keeps its own size.
          if (!afterFrame_) Screen::SetSize(in.width, in.height);
          break;
        case K::Pause:
          AnnounceAppState(in.paused);
          break;
        case K::Wall:
          // Queued ahead of the frame, because the clock source set in RunScript takes readings
          // from the front while the frame runs.
          wallReadings.push_back(in.wallMs);
          break;
        case K::Record:
          trace::Emit(in.record);
          break;
      }
    }
    // A negative length stands for inputs with no frame after them, so the step ends once they are
    // delivered.
    if (s.frameSeconds < 0) return;
    // The expected count has to be set before the frame and is checked after it. Frame may throw
    // first, for instance for a difference in the trace.
    sdk::MainThread::Expect(s.answers);
    ++framesPlayed_;
    Frame(s.frameSeconds);
    if (!sdk::MainThread::expectationMet())
      throw Diverged{at + "the recording ran " + std::to_string(s.answers) +
                     " outside answers here; they did not come within 10 s"};
  }

  static std::string Seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", s);
    return buf;
  }

  const LaunchOptions& options_;
  TraceWriter& writer_;
  const std::function<bool(FrameStats&)>& afterFrame_;
  // Built from options_, which must therefore stay declared above it.
  FrameStats stats_{options_.stats};
  Engine engine_;
  nlohmann::json pattern_;
  std::vector<nlohmann::json> recent_;
  bool watching_ = false;
  bool matched_ = false;
  ExpectedTrace* expected_ = nullptr;
  long framesPlayed_ = 0;
};

// A bug report's folder holds its trace beside the recording.
std::optional<ExpectedTrace> ReadExpectedTrace(const std::string& replay) {
  // Gives nothing for a replay that is a single file or a folder without a readable trace; the
  // replay then runs unchecked. Blank lines are dropped so that they do not shift the record
  // numbers.
  std::error_code ec;
  if (!std::filesystem::is_directory(replay, ec)) return std::nullopt;
  std::ifstream in(std::filesystem::path(replay) / "trace.jsonl");
  if (!in) return std::nullopt;
  ExpectedTrace t;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) t.lines.push_back(line);
  return t;
}

}  // namespace

int RunHeadless(const LaunchOptions& options) {
  return RunScript(options, nullptr);
}

// Returns 0 for a finished run, 1 for a failed step, 2 when the script, recording, data copy or
// trace file cannot be used, and 3 when a replay diverges.
int RunScript(const LaunchOptions& commandLine, const std::function<bool(FrameStats&)>& afterFrame) {
  std::vector<ScriptStep> steps;
  LaunchOptions options = commandLine;
  std::optional<Recording> recording;
  std::optional<ExpectedTrace> expected;
  std::filesystem::path replayData;
  if (!commandLine.replay.empty()) {
    std::string error;
    recording = LoadRecording(commandLine.replay, error);
    if (!recording) {
      std::cerr << "hurryhome: " << error << "\n";
      return 2;
    }
    std::error_code ec;
    // The process id and a random number keep replays running side by side out of each other's
    // folder.
    replayData = DataFolder::ScratchParent() /
                 ("hurryhome-replay-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()));
    // The copy is thrown away after the replay: nothing in it waits for the disk.
    DataFolder::Set(replayData, DataFolder::Durability::Scratch);
    if (std::string problem = WriteDataCopy(*recording, replayData.string()); !problem.empty()) {
      std::cerr << "hurryhome: " << commandLine.replay << ": the data folder's copy: " << problem << "\n";
      std::filesystem::remove_all(replayData, ec);
      return 2;
    }
    options = ReplayOptions(*recording, commandLine);
    // Set after ReplayOptions, so the game is pointed at the copy whatever folder the options
    // carried.
    options.dataDir = replayData.string();
    options.scratchData = true;
    // Local times must come out as in the session; tzset makes the new zone take effect before the
    // game starts.
    if (!recording->zone.empty()) {
      ::setenv("TZ", recording->zone.c_str(), 1);
      ::tzset();
    }
    steps = std::move(recording->steps);
    expected = ReadExpectedTrace(commandLine.replay);
  } else if (!options.script.empty()) {
    std::ifstream file;
    std::istream* in = &std::cin;
    if (options.script != "-") {
      file.open(options.script);
      if (!file) {
        std::cerr << "hurryhome: cannot read script " << options.script << "\n";
        return 2;
      }
      in = &file;
    }
    ScriptError error{};
    // The whole script is parsed before the game starts, so a mistake in its last line is reported
    // without playing the rest.
    auto parsed = ParseScript(*in, error);
    if (!parsed) {
      std::cerr << "hurryhome: script line " << error.line << ": " << error.what << "\n";
      return 2;
    }
    steps = std::move(*parsed);
  }

  TraceWriter writer(options.trace);
  if (!writer.ok()) {
    std::cerr << "hurryhome: cannot write trace " << options.trace << "\n";
    return 2;
  }
  trace::Install(&writer);
  if (expected) TraceWriter::Tap() = [&](const nlohmann::json& record, std::string_view line) { expected->Check(line, record); };
  // Outside services that answer within this time do so on the same frame every run.
  sdk::MainThread::SetSettleTime(std::chrono::seconds(2));
  int code = 0;
  {
    // Lives in its own block so that the engine is torn down before the data copy is deleted
    // below.
    Runner runner(options, writer, afterFrame);
    runner.Expect(expected ? &*expected : nullptr);
    // The session's report was written then; the replay writes none, and the game hears the same.
    if (recording) sdk::ProblemReport::SetWriter([] { return true; });
    if (recording)
      WallClock::SetSource([&runner] {
        // A reading the session did not make is the replay leaving it; the trace will say where.
        if (runner.wallReadings.empty()) return std::chrono::system_clock::now();
        const int64_t ms = runner.wallReadings.front();
        runner.wallReadings.pop_front();
        return WallClock::TimePoint(std::chrono::milliseconds(ms));
      });
    try {
      runner.Start();
      for (const ScriptStep& step : steps) {
        // Adds the line number to the exception in place; the bare throw passes that same object
        // on to the outer handler.
        try {
          runner.Run(step);
        } catch (StepFailed& failed) {
          failed.text = "line " + std::to_string(step.line) + ": " + failed.text;
          throw;
        }
      }
      // Without a script the game simply plays for a while (or until --max-time).
      if (options.script.empty() && !recording) runner.RunFor(options.maxTime ? *options.maxTime : 10.0);
      // A replay that matched but stopped short has diverged as well. Recordings that ended in a
      // crash or outgrew their room are exempt, since their trace may go on past the last recorded
      // step.
      if (expected && expected->divergence.empty() && expected->next < expected->lines.size() && recording &&
          recording->crash.empty() && !recording->full)
        throw Diverged{"the replay ended at trace record " + std::to_string(expected->next) +
                       "; the recording's trace goes on:\n  " + expected->lines[expected->next]};
      // Catches a difference in records written after the last frame's check, such as those of a
      // step that runs no frame.
      if (expected && !expected->divergence.empty()) throw Diverged{expected->divergence};
    } catch (const TimeUp&) {
      trace::Emit({{"type", "log"}, {"text", "max time reached"}});
    } catch (const QuitAsked&) {
      // The player left the game: the steps after it have nothing to play.
      trace::Emit({{"type", "log"}, {"text", "the game quit"}});
    } catch (const StepFailed& failed) {
      trace::Emit({{"type", "error"}, {"text", failed.text}});
      std::cerr << "hurryhome: " << failed.text << "\n";
      code = 1;
    } catch (const Diverged& diverged) {
      std::cerr << "hurryhome: " << diverged.text << "\n";
      code = 3;
    }
    // The tap and the clock source refer to locals of this function, so they are removed before
    // those go.
    if (expected) TraceWriter::Tap() = nullptr;
    if (recording) {
      WallClock::SetSource(nullptr);
      sdk::ProblemReport::SetWriter(nullptr);
    }
    // Only a clean replay prints this. The record count is capped because next may have run past
    // the recorded lines.
    if (recording && code == 0) {
      std::cerr << "hurryhome: replayed " << runner.framesPlayed() << " frames";
      if (!recording->crash.empty())
        std::cerr << ", to where the recorded session crashed (" << recording->crash << ")";
      if (recording->full) std::cerr << ", as far as the recording went (the session outgrew it)";
      if (expected) std::cerr << "; the trace agrees record for record (" << std::min(expected->next, expected->lines.size()) << " records)";
      std::cerr << "\n";
    }
    trace::Install(nullptr);  // tearing the game down is not part of the run
    sdk::MainThread::SetSettleTime(std::chrono::milliseconds(0));
    sdk::MainThread::Expect(std::nullopt);
    // Headless runs draw only their snapshots: every frame counts as simulated, none presented.
    if (options.stats) (afterFrame ? std::cout : std::cerr) << runner.stats().Report();
  }
  // Set only for a replay. An error while deleting is ignored and leaves the exit code alone.
  if (!replayData.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(replayData, ec);
  }
  return code;
}

}  // namespace hh::platform
