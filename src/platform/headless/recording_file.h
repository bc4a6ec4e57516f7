#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/headless/script.h"
#include "platform/launch_options.h"

namespace hh::platform {

// A recorded session as the runner plays it: what the window chose at the start, the data
// folder as it was, and the frames. Read through the data reader; every fault is one line
// naming the line of the file.
struct Recording {
  std::string version;
  unsigned long long seed = 0;
  int screenWidth = 0, screenHeight = 0;
  std::string zone;  // POSIX TZ
  std::string level, ads, language, remoteConfig;
  bool videoCapture = false;
  std::vector<LaunchOptions::Pref> prefs;  // the window's --pref values
  struct StoredPref {
    std::string key, kind;  // kind: int, float, string
    nlohmann::json value;
  };
  std::vector<StoredPref> storedPrefs;
  std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
  std::vector<ScriptStep> steps;
  long frames = 0;
  std::string crash;  // the signal that ended it, if one did
  bool full = false;  // the session outgrew the recording: it ends early
};

std::optional<Recording> ParseRecording(std::string_view text, std::string& error);
// A file, or a bug report's folder (its recording.jsonl).
std::optional<Recording> LoadRecording(const std::string& path, std::string& error);

// The data folder copy written into `folder` (fresh), so the game finds it as the window did.
std::string WriteDataCopy(const Recording& recording, const std::string& folder);

// The options a replay plays with: the recording's choices over the command line's.
LaunchOptions ReplayOptions(const Recording& recording, const LaunchOptions& commandLine);

}  // namespace hh::platform
