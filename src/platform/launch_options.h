#pragma once

#include <optional>
#include <string>
#include <vector>

namespace hh::platform {

// Everything the command line can say, for the window and the headless runner alike.
struct LaunchOptions {
  enum class Mode {
    Window,
    Headless,
    CheckLevels,
    RenderLevel,
    RenderLevels,
    GenerateLevels,
    ScoreLevels,
    AnalyticsReport,
    Help,
    Version
  };
  Mode mode = Mode::Window;

  std::string script;  // "-" is standard input
  std::string trace;   // "-" is standard output
  std::string dataDir;                // the last --data-dir
  bool scratchData = false;           // dataDir is a copy thrown away after the run (a replay's)
  std::vector<std::string> dataDirs;  // every --data-dir, in order (the report reads them all)
  std::string reportPng, reportHtml;  // --analytics-report's charts
  std::optional<unsigned long long> seed;
  int screenWidth = 1080, screenHeight = 1920;  // headless screen
  int windowWidth = 540, windowHeight = 960;    // window size
  bool fullscreen = false;
  bool windowPlaced = false;  // --resolution or --fullscreen given: not the window as last left
  std::string level;
  struct Pref {
    std::string key, kind, value;  // kind: int, float, string
  };
  std::vector<Pref> prefs;
  // Empty: "fill" in the window; headless, the adverts never answer, so a script sees no advert
  // and no advert event unless it names a mode.
  std::string ads;
  bool videoCapture = false;
  // Where the remote values come from: a JSON file or an http(s) address; empty is the file
  // shipped in assets.
  std::string remoteConfig;
  std::string language;              // a language code or a strings file; empty: the player's own
  std::string renderer = "surface";  // how the window shows its image: surface, or gl
  bool stats = false;                // print what the frames cost at exit
  std::optional<double> maxTime;
  // --record: the window's session written here at its end (it is always kept in memory, for
  // a bug report). --replay: a recording or a bug report's folder to play; with --window, in a
  // window to watch.
  std::string record;
  std::string replay;
  bool replayInWindow = false;
  // Test builds only: the window raises SIGSEGV after this frame, to prove a crash's report.
  long crashAtFrame = -1;
  std::string renderLevel, renderOut;
  std::string renderDir;  // --render-levels
  // --generate-levels KIND COUNT --out DIR (the seed is --seed's, 1 without it).
  std::string generateKind, outDir;
  int generateCount = 0;
  std::string scoreDir;  // --score-levels
  bool json = false;     // --json: the tools answer in JSON
};

// Parses argv. On a bad argument returns nullopt and sets `error` to one line naming it.
std::optional<LaunchOptions> ParseLaunchOptions(const std::vector<std::string>& args, std::string& error);
std::string UsageText();

}  // namespace hh::platform
