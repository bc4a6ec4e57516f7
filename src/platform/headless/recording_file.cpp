/*
 * Turns a recorded session's text into a Recording, and a Recording into what a replay starts
 * from. LoadRecording finds and reads the file, then hands its text to ParseRecording, which takes
 * the header through ReadHeader, the frames through ParseStep and the closing line itself. A
 * Recording comes back only when the digest and the frame count agree with the text; otherwise the
 * error string says why. From that result WriteDataCopy fills a data folder and ReplayOptions lays
 * the recorded choices over the command line's.
 */
#include "platform/headless/recording_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/data/data_reader.h"
#include "engine/storage/base64.h"
#include "engine/storage/preference_store.h"
#include "platform/replay/session_recorder.h"

namespace hh::platform {
namespace fs = std::filesystem;
namespace {

// "1.2.3" as numbers; a part that is not a number counts as 0.
std::vector<long> VersionParts(const std::string& v) {
  // A part is read up to its first non-digit, so "3-rc" counts as 3. An empty string has no parts
  // at all.
  std::vector<long> parts;
  std::stringstream in(v);
  std::string part;
  while (std::getline(in, part, '.')) parts.push_back(std::strtol(part.c_str(), nullptr, 10));
  return parts;
}

// The parts compare as numbers from the left: 1.10 is newer than 1.9, which a text comparison
// would turn round. When one runs out first the longer wins, so 1.2.0 counts as newer than 1.2.
bool Newer(const std::string& recorded, const std::string& ours) {
  return VersionParts(recorded) > VersionParts(ours);
}

// Fills `r` while it checks, so after a false result `r` may be half filled and the caller must
// drop it.
bool ReadHeader(DataReader& reader, const nlohmann::json& doc, Recording& r) {
  return reader.Run([&] {
    const DataNode root(reader, doc);
    root.IsObject();
    root.Keys({"recording"});
    const DataNode h = root.Need("recording");
    h.IsObject();
    h.Keys({"format", "version", "seed", "screen", "zone", "options", "data"});
    const long long format = h.Need("format").Int(1, 1'000'000);
    r.version = h.Need("version").String();
    // Either a higher format or a newer version is enough to refuse. This comes before the other
    // fields are read, so the user hears about the version and not about some field this build
    // reads differently. Older recordings pass.
    if (format > SessionRecorder::kFormat || Newer(r.version, HH_VERSION))
      return h.Fault("recorded by Hurry Home " + r.version + ", newer than this one (" + HH_VERSION +
                     "): replay it with that version");
    const std::string seed = h.Need("seed").String();
    char* end = nullptr;
    r.seed = std::strtoull(seed.c_str(), &end, 10);
    // `end` stops at the first character that is not part of the number: "12x" leaves it on the x.
    // An empty string leaves it on the terminator, so it needs its own test.
    if (seed.empty() || *end) h["seed"].Fault("a seed is a whole number in a string");
    const DataNode screen = h.Need("screen");
    screen.IsArray();
    if (screen.size() != 2) return screen.Fault("the screen is [width, height]");
    r.screenWidth = int(screen[0].Int(1, 100000));
    r.screenHeight = int(screen[1].Int(1, 100000));
    r.zone = h.String("zone", "");
    const DataNode o = h.Need("options");
    o.IsObject();
    o.Keys({"level", "ads", "language", "videoCapture", "remoteConfig", "prefs"});
    r.level = o.String("level", "");
    r.ads = o.String("ads", "");
    // A missing "ads" reads as "", which is not one of the four words, so the check runs only on a
    // value that was given.
    if (!r.ads.empty()) o["ads"].Enum({"fill", "nofill", "fail", "slow"}, 0);
    r.language = o.String("language", "");
    r.videoCapture = o.Bool("videoCapture", false);
    r.remoteConfig = o.String("remoteConfig", "");
    if (o.Has("prefs")) {
      const DataNode prefs = o["prefs"];
      prefs.IsArray();
      for (size_t i = 0; i < prefs.size(); ++i) {
        const DataNode p = prefs[i];
        p.IsArray();
        if (p.size() != 3) return p.Fault("a --pref is [key, kind, value]");
        LaunchOptions::Pref pref{p[0].String(), p[1].String(), p[2].String()};
        p[1].Enum({"int", "float", "string"}, 0);
        r.prefs.push_back(std::move(pref));
      }
    }
    const DataNode data = h.Need("data");
    data.IsObject();
    data.Keys({"prefs", "files"});
    const DataNode stored = data.Need("prefs");
    stored.IsArray();
    for (size_t i = 0; i < stored.size(); ++i) {
      const DataNode p = stored[i];
      p.IsArray();
      if (p.size() != 3) return p.Fault("a stored preference is [key, kind, value]");
      // The value stays JSON until WriteDataCopy converts it by kind. The switch below makes sure
      // here that the value fits its kind, so that the conversion there meets the type it asks
      // for.
      Recording::StoredPref pref{p[0].String(), p[1].String(), p[2].value()};
      switch (p[1].Enum({"int", "float", "string"}, 0)) {
        case 0:
          p[2].Int(INT32_MIN, INT32_MAX);
          break;
        case 1:
          // The bounds lie just inside the range of a float, about 3.4028e38, because
          // WriteDataCopy narrows this double to one.
          p[2].Number({-3.4e38, 3.4e38});
          break;
        default:
          p[2].String();
      }
      r.storedPrefs.push_back(std::move(pref));
    }
    const DataNode files = data.Need("files");
    files.IsObject();
    for (auto it = files.value().begin(); it != files.value().end(); ++it) {
      const DataNode f = files[it.key()];
      const std::string name = it.key();
      // WriteDataCopy joins this name to its folder, and a name such as "../x" would lead out of
      // it.
      if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        return f.Fault("a copied file's name is a plain file name");
      auto bytes = Base64Decode(f.String());
      if (!bytes) return f.Fault("not Base64: the data folder's copy does not parse");
      r.files.emplace_back(name, std::move(*bytes));
    }
  });
}

}  // namespace

std::optional<Recording> ParseRecording(std::string_view text_all, std::string& error) {
  const std::string_view text = text_all;
  Recording r;
  std::vector<std::string_view> lines;
  // Cuts the text into views that still point into it; the digest below depends on that. "a\nb\n"
  // gives two lines, not three, because the loop ends once `at` reaches the size. A carriage
  // return stays in its line.
  for (size_t at = 0; at < text.size();) {
    size_t nl = text.find('\n', at);
    if (nl == std::string_view::npos) {
      lines.push_back(text.substr(at));
      break;
    }
    lines.push_back(text.substr(at, nl - at));
    at = nl + 1;
  }
  if (lines.empty() || lines[0].find_first_not_of(" \t\r") == std::string_view::npos) {
    error = "line 1: empty: a recording starts with its header";
    return std::nullopt;
  }
  {
    DataReader reader("Recording", "line 1");
    auto doc = reader.Parse(std::string(lines[0]));
    if (!doc || !ReadHeader(reader, *doc, r)) {
      error = reader.FirstMessage();
      return std::nullopt;
    }
  }
  // The closing line carries the frame count and a digest of everything before it.
  size_t last = lines.size();
  while (last > 1 && lines[last - 1].find_first_not_of(" \t\r") == std::string_view::npos) --last;
  // `last` is now one past the last line that is not blank, so blank lines after the closing line
  // do no harm. With a header alone it is 1, the loop does not run, and the recording is reported
  // as cut short.
  bool closed = false;
  for (size_t i = 1; i < last; ++i) {
    const int line = int(i + 1);
    const std::string text(lines[i]);
    // Only the last line that is not blank can close the recording, and it must start with exactly
    // these characters. Anywhere else such a line goes to ParseStep like the rest.
    if (i == last - 1 && text.starts_with("{\"end\"")) {
      DataReader reader("Recording", "line " + std::to_string(line));
      auto doc = reader.Parse(text);
      std::string digest;
      const bool read = doc && reader.Run([&] {
        const DataNode root(reader, *doc);
        root.Keys({"end"});
        const DataNode end = root.Need("end");
        end.Keys({"frames", "digest", "full", "crash"});
        r.frames = long(end.Need("frames").Int(0, 1LL << 40));
        digest = end.Need("digest").String();
        r.full = end.Bool("full", false);
        r.crash = end.String("crash", "");
      });
      if (!read) {
        error = reader.FirstMessage();
        return std::nullopt;
      }
      // Sixteen hex digits and the terminator.
      char ours[17];
      // The view's distance from the start of the text is the closing line's offset. If that line
      // starts at byte 900, the first 900 bytes are digested, header and line breaks included. The
      // local copy `text` could not give this offset.
      const std::string_view before = text_all.substr(0, size_t(lines[i].data() - text_all.data()));
      std::snprintf(ours, sizeof ours, "%016llx", static_cast<unsigned long long>(RecordingDigest(before)));
      // Compared as text, so the recorded digest must be in lower case with its leading zeros.
      if (digest != ours) {
        error = "line " + std::to_string(line) + ": the recording was changed after it was written (its digest does not match)";
        return std::nullopt;
      }
      closed = true;
      break;
    }
    std::string what;
    auto step = ParseStep(text, line, what);
    if (!step) {
      error = "line " + std::to_string(line) + ": " + what;
      return std::nullopt;
    }
    // ParseStep also takes script actions such as "wait", which have no place in a recording.
    if (step->kind != ScriptStep::Kind::Frame) {
      error = "line " + std::to_string(line) + ": a recording holds frames ({\"frame\": ...}) only";
      return std::nullopt;
    }
    r.steps.push_back(std::move(*step));
  }
  if (!closed) {
    error = "line " + std::to_string(last) + ": the recording is cut short (it has no closing line)";
    return std::nullopt;
  }
  long frames = 0;
  // A step may carry inputs without a frame time, and such a step is not counted: times of 0.016,
  // 0 and -1 make two frames.
  for (const ScriptStep& s : r.steps) frames += s.frameSeconds >= 0 ? 1 : 0;
  if (frames != r.frames) {
    error = "line " + std::to_string(last) + ": the closing line counts " + std::to_string(r.frames) +
            " frames; the recording holds " + std::to_string(frames);
    return std::nullopt;
  }
  return r;
}

std::optional<Recording> LoadRecording(const std::string& path, std::string& error) {
  std::error_code ec;
  // With the error code a missing path does not throw; it counts as no folder, and opening it
  // below then reports the failure.
  const fs::path file = fs::is_directory(path, ec) ? fs::path(path) / "recording.jsonl" : fs::path(path);
  // Binary mode keeps the bytes as they were written. A translation of line endings would change
  // the digest.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  auto r = ParseRecording(text.str(), error);
  if (!r) error = file.string() + ": " + error;
  return r;
}

// Returns an empty string on success and the reason otherwise. It stops at the first failure and
// leaves what it has already written in the folder.
std::string WriteDataCopy(const Recording& recording, const std::string& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return "cannot make " + folder + ": " + ec.message();
  for (const auto& [name, bytes] : recording.files) {
    std::ofstream out(fs::path(folder) / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) return "cannot write " + (fs::path(folder) / name).string();
  }
  // Opened after the files are written, so that a recorded file of this name is not written
  // underneath an open store.
  PreferenceStore store(fs::path(folder) / "preferences.db");
  for (const auto& p : recording.storedPrefs) {
    // Relies on ReadHeader having matched each value to its kind: `get` throws on a value of
    // another type. A Recording built elsewhere has to keep the same pairing.
    if (p.kind == "int")
      store.SetInt(p.key, p.value.get<int>());
    else if (p.kind == "float")
      store.SetFloat(p.key, float(p.value.get<double>()));
    else
      store.SetString(p.key, p.value.get<std::string>());
  }
  return "";
}

// Fields not set here keep the command line's values. The recorded ones replace theirs even when
// empty, so a recording without a level clears a level given on the command line.
LaunchOptions ReplayOptions(const Recording& r, const LaunchOptions& commandLine) {
  LaunchOptions o = commandLine;
  o.seed = r.seed;
  o.screenWidth = r.screenWidth;
  o.screenHeight = r.screenHeight;
  o.level = r.level;
  o.ads = r.ads;
  o.language = r.language;
  o.remoteConfig = r.remoteConfig;
  o.videoCapture = r.videoCapture;
  o.prefs = r.prefs;
  // A window to watch it in opens at the size the session's window had.
  o.windowWidth = r.screenWidth;
  o.windowHeight = r.screenHeight;
  // The first screen input found in the steps overrides the header's size, and later ones are
  // ignored. With a header of 1080 by 1920 and a first input of 540 by 960, the window opens at
  // 540 by 960 while screenWidth and screenHeight keep the header's.
  for (const ScriptStep& s : r.steps) {
    auto screen = std::find_if(s.inputs.begin(), s.inputs.end(),
                               [](const RecordedInput& in) { return in.kind == RecordedInput::Kind::Screen; });
    if (screen == s.inputs.end()) continue;
    o.windowWidth = screen->width;
    o.windowHeight = screen->height;
    break;
  }
  o.windowPlaced = true;
  return o;
}

}  // namespace hh::platform
