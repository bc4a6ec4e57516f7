#include "platform/replay/recorded_session.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/input/screen.h"
#include "engine/render/cairo_rasterizer.h"
#include "engine/scene/resources.h"
#include "engine/sdk/main_thread.h"
#include "engine/sdk/problem_report.h"
#include "engine/storage/base64.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/preference_store.h"
#include "engine/time/wall_clock.h"
#include "engine/trace/trace.h"
#include "engine/ui/string_table.h"
#include "platform/replay/app_state.h"

namespace hh::platform {
namespace fs = std::filesystem;

namespace {

RecordedSession* g_current = nullptr;

// A saved file bigger than this is not a player's progress; it stays out of the copy.
constexpr uintmax_t kLargestCopiedFile = 1 << 20;

// The data folder as the game will find it: preferences and the small files beside them. The
// databases the game only writes (analytics) stay out; so do set-aside copies and old reports.
nlohmann::json CopyDataFolder(const fs::path& folder) {
  nlohmann::json prefs = nlohmann::json::array(), files = nlohmann::json::object();
  std::error_code ec;
  if (fs::exists(folder / PlayerPrefs::kFileName, ec)) {
    PreferenceStore store(folder / PlayerPrefs::kFileName);
    for (const auto& [key, value] : store.Entries()) {
      if (const int* i = std::get_if<int>(&value))
        prefs.push_back({key, "int", *i});
      else if (const float* f = std::get_if<float>(&value))
        prefs.push_back({key, "float", *f});
      else
        prefs.push_back({key, "string", std::get<std::string>(value)});
    }
  }
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file(ec) || name.find(".db") != std::string::npos || name.ends_with(".corrupt") ||
        name.ends_with(".broken") || name.ends_with(".tmp") || entry.file_size(ec) > kLargestCopiedFile)
      continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    files[name] = Base64Encode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  }
  return {{"prefs", prefs}, {"files", files}};
}

// The local zone as a fixed offset (POSIX TZ, whose sign is west of Greenwich), so a replay
// elsewhere turns the recorded instants into the same days.
std::string ZoneNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const long east = local.tm_gmtoff;
  char text[32];
  std::snprintf(text, sizeof text, "REC%c%02ld:%02ld", east > 0 ? '-' : '+', std::labs(east) / 3600,
                (std::labs(east) % 3600) / 60);
  return text;
}

std::string Stamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
  return text;
}

std::string VersionText() {
  return std::string("hurryhome ") + HH_VERSION + "\nassets: " + Resources::AssetsDir() + "\n";
}

// What a fatal signal needs, made before it can come.
struct CrashPlan {
  char folder[4096] = {};
  char files[4][4200] = {};  // recording, trace, log, version
  char version[512] = {};
  bool armed = false;
};
CrashPlan g_crash;
alignas(16) char g_altStack[64 * 1024];
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

const char* SignalName(int sig) {
  switch (sig) {
    case SIGSEGV:
      return "SIGSEGV";
    case SIGBUS:
      return "SIGBUS";
    case SIGFPE:
      return "SIGFPE";
    case SIGILL:
      return "SIGILL";
    case SIGABRT:
      return "SIGABRT";
  }
  return "signal";
}

int OpenForCrash(const char* path) {
  return ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

// Back to the default action, and the signal again: the process ends as it would have.
void Reraise(int sig) {
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

}  // namespace

// Holds capture off while the game acts on an input the replay gives it again itself.
struct RecordedSession::Capture {
  explicit Capture(RecordedSession& s) : s(s) { ++s.quiet_; }
  ~Capture() { --s.quiet_; }
  RecordedSession& s;
};

RecordedSession* RecordedSession::Current() {
  return g_current;
}

RecordedSession::RecordedSession(const LaunchOptions& options, bool ownTrace)
    : options_(options),
      trace_(size_t(16) << 20, TextBuffer::Keep::First),
      log_(size_t(64) << 10, TextBuffer::Keep::Last) {
  g_current = this;
  auto& hooks = Hooks();
  saved_ = hooks;
  if (ownTrace) {
    writer_ = std::make_unique<TraceWriter>(options.trace);
    if (!writer_->ok()) std::cerr << "hurryhome: cannot write trace " << options.trace << "\n";
    trace::Install(writer_.get());
  }
  TraceWriter::Tap() = [this](const nlohmann::json& record, std::string_view line) {
    if (!started_) return;
    trace_.Append(line);
    if (capturing()) recorder_.Record(record);
  };
  Debug::SetListener([this](std::string_view line) { log_.Append(line); });
  WallClock::SetSource([this] {
    using namespace std::chrono;
    const int64_t ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    recorder_.Wall(ms);
    return WallClock::TimePoint(milliseconds(ms));
  });

  sdk::ProblemReport::SetWriter([this] { return !WriteReport().empty(); });
  hooks.start = [this](const LaunchOptions& o) -> std::string {
    Start(o);
    Capture quiet(*this);
    const std::string error = saved_.start ? saved_.start(o) : "";
    started_ = true;
    PrepareCrashReport();
    return error;
  };
  hooks.pointer = [this](const Pointer& p) {
    recorder_.Pointer(p);
    if (saved_.pointer) saved_.pointer(p);
  };
  hooks.backKey = [this] {
    recorder_.Key("back");
    Capture quiet(*this);
    if (saved_.backKey) saved_.backKey();
  };
  hooks.key = [this](const std::string& key) {
    recorder_.Key(key);
    Capture quiet(*this);
    if (saved_.key) saved_.key(key);
  };
  hooks.tap = [this](const std::string& path) -> std::string {
    recorder_.Tap(path);
    Capture quiet(*this);
    return saved_.tap ? saved_.tap(path) : "tap: the user interface is not built yet";
  };
  hooks.setAds = [this](const std::string& mode) {
    recorder_.Ads(mode);
    Capture quiet(*this);
    if (saved_.setAds) saved_.setAds(mode);
  };
  hooks.beforeFrame = [this] { BeginFrame(); };
  hooks.afterStep = [this](float seconds) { EndFrame(seconds); };
}

void RecordedSession::Finish() {
  if (finished_) return;
  finished_ = true;
  if (!options_.record.empty()) {
    std::ofstream out(options_.record, std::ios::binary);
    out << recorder_.Text();
    if (!out) std::cerr << "hurryhome: cannot write the recording " << options_.record << "\n";
  }
  started_ = false;
  // Tearing the game down is no part of the session.
  if (writer_) trace::Install(nullptr);
}

RecordedSession::~RecordedSession() {
  Finish();
  g_crash.armed = false;
  for (int sig : kFatalSignals) std::signal(sig, SIG_DFL);
  Hooks() = saved_;
  TraceWriter::Tap() = nullptr;
  Debug::SetListener(nullptr);
  WallClock::SetSource(nullptr);
  sdk::ProblemReport::SetWriter(nullptr);
  g_current = nullptr;
}

void RecordedSession::Start(const LaunchOptions& o) {
  // The data folder as it is before the game opens it.
  const fs::path folder = o.dataDir.empty() ? DataFolder::Default() : fs::path(o.dataDir);
  nlohmann::json data = CopyDataFolder(folder);
  uint64_t seed = o.seed ? *o.seed : (uint64_t(std::random_device{}()) << 32 | std::random_device{}());
  Random::Seed(seed);
  nlohmann::json prefs = nlohmann::json::array();
  for (const auto& p : o.prefs) prefs.push_back({p.key, p.kind, p.value});
  // The choices the window makes where the command line says nothing, written out: a replay
  // runs headless, where the defaults differ.
  std::string language = o.language;
  if (language.empty()) language = StringTable::EnvironmentLanguage();
  nlohmann::json header = {
      {"format", SessionRecorder::kFormat},
      {"version", HH_VERSION},
      {"seed", std::to_string(seed)},
      {"screen", {o.screenWidth, o.screenHeight}},
      {"zone", ZoneNow()},
      {"options",
       {{"level", o.level},
        {"ads", o.ads.empty() ? "fill" : o.ads},
        {"language", language},
        {"videoCapture", o.videoCapture},
        {"remoteConfig", o.remoteConfig},
        {"prefs", prefs}}},
      {"data", std::move(data)}};
  recorder_.Begin(header);
}

void RecordedSession::BeginFrame() {
  if (Screen::width() != lastWidth_ || Screen::height() != lastHeight_) {
    lastWidth_ = Screen::width();
    lastHeight_ = Screen::height();
    recorder_.Screen(lastWidth_, lastHeight_);
  }
  traceAtFrameStart_ = trace_.size();
  inFrame_ = true;
}

void RecordedSession::EndFrame(float seconds) {
  inFrame_ = false;
  recorder_.Frame(seconds, sdk::MainThread::ranLastTime());
#ifdef HH_TEST_BUILD
  if (options_.crashAtFrame >= 0 && recorder_.frames() == options_.crashAtFrame) std::raise(SIGSEGV);
#endif
}

void RecordedSession::Pause(bool paused) {
  recorder_.Pause(paused);
  Capture quiet(*this);
  AnnounceAppState(paused);
}

void RecordedSession::PrepareCrashReport() {
  std::error_code ec;
  const fs::path reports = DataFolder::Path() / "reports";
  fs::create_directories(reports, ec);
  const std::string folder = (reports / ("crash_" + Stamp() + "_" + std::to_string(::getpid()))).string();
  if (ec || folder.size() + 32 > sizeof g_crash.folder) return;
  std::snprintf(g_crash.folder, sizeof g_crash.folder, "%s", folder.c_str());
  const char* names[] = {"recording.jsonl", "trace.jsonl", "log.txt", "version.txt"};
  for (int i = 0; i < 4; ++i) std::snprintf(g_crash.files[i], sizeof g_crash.files[i], "%s/%s", folder.c_str(), names[i]);
  std::snprintf(g_crash.version, sizeof g_crash.version, "%s", VersionText().c_str());
  stack_t stack{};
  stack.ss_sp = g_altStack;
  stack.ss_size = sizeof g_altStack;
  sigaltstack(&stack, nullptr);
  struct sigaction action{};
  // Only mkdir(2), open(2), write(2) and close(2) from here: the game may be broken mid-change.
  action.sa_handler = [](int sig) {
    RecordedSession* session = g_current;
    if (g_crash.armed && session) {
      g_crash.armed = false;
      ::mkdir(g_crash.folder, 0755);
      if (int fd = OpenForCrash(g_crash.files[0]); fd >= 0) {
        session->recorder_.WriteForCrash(fd, SignalName(sig));
        ::close(fd);
      }
      if (int fd = OpenForCrash(g_crash.files[1]); fd >= 0) {
        session->trace_.WriteTo(fd);
        ::close(fd);
      }
      if (int fd = OpenForCrash(g_crash.files[2]); fd >= 0) {
        session->log_.WriteTo(fd);
        ::close(fd);
      }
      if (int fd = OpenForCrash(g_crash.files[3]); fd >= 0) {
        WriteFully(fd, g_crash.version, std::strlen(g_crash.version));
        ::close(fd);
      }
      const char* note = "hurryhome: a crash; its report is in ";
      WriteFully(2, note, std::strlen(note));
      WriteFully(2, g_crash.folder, std::strlen(g_crash.folder));
      WriteFully(2, "\n", 1);
    }
    Reraise(sig);
  };
  action.sa_flags = SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int sig : kFatalSignals) sigaction(sig, &action, nullptr);
  g_crash.armed = true;
}

std::string RecordedSession::WriteReport() {
  std::error_code ec;
  fs::path folder = DataFolder::Path() / "reports" / Stamp();
  for (int n = 2; fs::exists(folder, ec); ++n) folder = DataFolder::Path() / "reports" / (Stamp() + "_" + std::to_string(n));
  fs::create_directories(folder, ec);
  if (ec) {
    std::cerr << "hurryhome: cannot write a report into " << folder.string() << ": " << ec.message() << "\n";
    return "";
  }
  std::ofstream(folder / "recording.jsonl", std::ios::binary) << recorder_.Text();
  // Asked for inside a frame (the settings' row), the report ends where the recording does: at
  // the frame before.
  std::ofstream(folder / "trace.jsonl", std::ios::binary) << (inFrame_ ? trace_.Text(traceAtFrameStart_) : trace_.Text());
  std::ofstream(folder / "log.txt", std::ios::binary) << log_.Text();
  std::ofstream(folder / "version.txt", std::ios::binary) << VersionText();
  {
    // Drawing the frame again is no part of the game: its records stay out of the trace.
    trace::Sink* sink = trace::Installed();
    trace::Install(nullptr);
    const std::string error = RenderFrameToPng((folder / "snapshot.png").string(), Screen::width(), Screen::height());
    trace::Install(sink);
    if (!error.empty()) std::cerr << "hurryhome: the report's snapshot: " << error << "\n";
  }
  // The path goes to the terminal, not the log: a replay of this session writes no report.
  std::cerr << "hurryhome: a problem report is in " << folder.string() << "\n"
            << "  replay it with: hurryhome --replay '" << folder.string() << "'\n";
  return folder.string();
}

}  // namespace hh::platform
