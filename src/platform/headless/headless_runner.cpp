#include "platform/headless/headless_runner.h"

#include "platform/frame_stats.h"

#include <cmath>
#include <fstream>
#include <iostream>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/input/finger_path.h"
#include "engine/runtime/engine.h"
#include "engine/sdk/main_thread.h"
#include "engine/time/time.h"
#include "platform/headless/script.h"
#include "platform/headless/trace_writer.h"
#include "platform/hooks.h"

namespace hh::platform {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct StepFailed {
  std::string text;
};
struct TimeUp {};
struct QuitAsked {};

class Runner {
 public:
  Runner(const LaunchOptions& options, TraceWriter& writer,
         const std::function<bool(FrameStats&)>& afterFrame)
      : options_(options), writer_(writer), afterFrame_(afterFrame) {
    writer_.watcher = [this](const nlohmann::json& record) {
      if (watching_ && !matched_ && TraceMatches(pattern_, record))
        matched_ = true;
      else
        recent_.push_back(record);
    };
  }
  ~Runner() { writer_.watcher = nullptr; }

  const FrameStats& stats() const { return stats_; }

  void Frame() {
    const auto start = FrameStats::Now();
    engine_.Step(kFrame);
    stats_.Simulated(FrameStats::Now() - start);
    if (engine_.quitRequested()) throw QuitAsked{};
    if (afterFrame_ && !afterFrame_(stats_)) throw QuitAsked{};
    if (options_.maxTime && Time::time() >= *options_.maxTime - 1e-6) throw TimeUp{};
  }

  void RunFor(double seconds) {
    const long frames = long(std::ceil(seconds * 60.0 - 1e-6));
    for (long i = 0; i < frames; ++i) Frame();
  }

  void Start() {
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
    }
  }

 private:
  // Records written since the last match count too, so an until right after the tap that
  // caused its record still sees it.
  void Until(const ScriptStep& s) {
    pattern_ = s.pattern;
    matched_ = false;
    for (size_t i = 0; i < recent_.size(); ++i)
      if (TraceMatches(pattern_, recent_[i])) {
        recent_.erase(recent_.begin(), recent_.begin() + long(i) + 1);
        return;
      }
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
      const float length = PolylineLength(line);
      ScriptStep world = s;
      world.screen = false;
      // A brisk finger: fast enough for a test, slow enough that every corner gets a point.
      Drag(world, line, std::max(0.3, double(length) / 12.0));
    }
  }

  static std::string Seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", s);
    return buf;
  }

  const LaunchOptions& options_;
  TraceWriter& writer_;
  const std::function<bool(FrameStats&)>& afterFrame_;
  FrameStats stats_{options_.stats};
  Engine engine_;
  nlohmann::json pattern_;
  std::vector<nlohmann::json> recent_;
  bool watching_ = false;
  bool matched_ = false;
};

}  // namespace

int RunHeadless(const LaunchOptions& options) {
  return RunScript(options, nullptr);
}

int RunScript(const LaunchOptions& options, const std::function<bool(FrameStats&)>& afterFrame) {
  std::vector<ScriptStep> steps;
  if (!options.script.empty()) {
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
  // Outside services that answer within this time do so on the same frame every run.
  sdk::MainThread::SetSettleTime(std::chrono::seconds(2));
  int code = 0;
  {
    Runner runner(options, writer, afterFrame);
    try {
      runner.Start();
      for (const ScriptStep& step : steps) {
        try {
          runner.Run(step);
        } catch (StepFailed& failed) {
          failed.text = "line " + std::to_string(step.line) + ": " + failed.text;
          throw;
        }
      }
      // Without a script the game simply plays for a while (or until --max-time).
      if (options.script.empty()) runner.RunFor(options.maxTime ? *options.maxTime : 10.0);
    } catch (const TimeUp&) {
      trace::Emit({{"type", "log"}, {"text", "max time reached"}});
    } catch (const QuitAsked&) {
      // The player left the game: the steps after it have nothing to play.
      trace::Emit({{"type", "log"}, {"text", "the game quit"}});
    } catch (const StepFailed& failed) {
      trace::Emit({{"type", "error"}, {"text", failed.text}});
      std::cerr << "hurryhome: " << failed.text << "\n";
      code = 1;
    }
    trace::Install(nullptr);  // tearing the game down is not part of the run
    sdk::MainThread::SetSettleTime(std::chrono::milliseconds(0));
    // Headless runs draw only their snapshots: every frame counts as simulated, none presented.
    if (options.stats) (afterFrame ? std::cout : std::cerr) << runner.stats().Report();
  }
  return code;
}

}  // namespace hh::platform
