/*
 * Turns the command line's words into one LaunchOptions, or into a single line saying what was
 * wrong, and holds the help text. The arguments are read once, left to right: each option takes
 * its values off the list as it is met, and numbers and fixed words are checked on the spot. Rules
 * that tie two options together wait until the list is used up, so those options may come in
 * either order. Paths, level names and language codes pass through as typed, and nothing here
 * touches the disk.
 */
#include "platform/launch_options.h"

#include <charconv>
#include <stdexcept>

namespace hh::platform {
namespace {

// As the script's longest step: past this a frame count would not fit its counter.
constexpr double kLongestRun = 7 * 24 * 3600.0;

// Splits at the first x and wants a whole number from 1 to 16384 on each side: "1080x1920" gives
// 1080 and 1920. "540x960x2" fails, since its second half is "960x2" and the number ends before
// the text does. On failure w may already hold the first number, so w and h mean something only
// after true.
bool ParseSize(const std::string& text, int& w, int& h) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  auto parse = [](std::string_view s, int& out) {
    // from_chars skips no leading space and takes no plus sign; it reports an empty text, or a
    // number too big for int, through ec. Comparing p with the end catches what is left over, as
    // in "960px".
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out > 0 && out <= 16384;
  };
  return parse(std::string_view(text).substr(0, x), w) && parse(std::string_view(text).substr(x + 1), h);
}

}  // namespace

// One raw string, so line breaks and column spacing come out exactly as typed. It is kept by hand,
// not built from the parser: a new option has to be added both here and in ParseLaunchOptions.
std::string UsageText() {
  return R"(Usage: hurryhome [options]

Plays Hurry Home in a window.

Options:
  --fullscreen              start full screen (F11 toggles)
  --resolution WxH          window size in pixels (default 540x960)
  --level PATH              skip the start-up and menus and play one level
                            ("Level/Level3", or a .json file path)
  --data-dir DIR            where preferences and save files live
                            (default: $XDG_DATA_HOME/hurryhome)
  --seed N                  seed of the game's random source
  --renderer surface|gl     how the window shows its image (default surface: no GL)
  --stats                   at exit, print frames drawn and skipped, their cost, when the
                            first frame was shown and the peak memory
  --script FILE             play a runner script in the window, frame by frame as fast
                            as the frames draw (a replay: the window's place is not kept)
  --language CODE|FILE      the texts' language: de, en, es, fr, pt_BR or ru (or a
                            strings .json file, to try a translation); default: the
                            system's, headless English
  --remote-config PATH|URL  where the remote tuning values come from: a JSON file or
                            an http(s) address (default: assets/settings/remote_config.json)

Headless (no window; for tests and tools):
  --headless                run without a window
  --script FILE|-           input steps to play (JSON Lines), then exit
  --trace FILE|-            write the trace (JSON Lines)
  --screen WxH              screen size in pixels (default 1080x1920)
  --pref KEY=int:V          set a preference before start (also float:, string:)
  --ads fill|nofill|fail|slow
                            how the house adverts answer: every load fills, none
                            does, loads fill but shows fail, or loads take seconds
                            (default: fill in the window; headless, no answer)
  --video-capture           for promotional footage: no advert, every reward at once
  --max-time S              stop after S seconds of game time

Tools:
  --check-levels            play every level's solution; fail naming any that does not win
  --render-level PATH OUT   render a level's first frame to a PNG
  --render-levels DIR       every level's first and solved frames as PNGs under DIR,
                            and one contact sheet per folder (DIR/<Folder>.png)
  --generate-levels KIND COUNT --out DIR [--seed S]
                            make COUNT new levels of KIND (drawing, bonus, pet, rope),
                            each proven as --check-levels proves the shipped ones
  --score-levels DIR [--json]
                            the difficulty score of every level file in DIR, one a line
  --analytics-report        print the level funnel and advert events from analytics.db
                            in the data folder; --data-dir (repeated) names others, or
                            a folder holding many players' analytics.db files
  --png FILE                with --analytics-report: also draw it as charts in a PNG
  --html FILE               with --analytics-report: also as one self-contained page
  --help                    this text
  --version                 the version, and the data folder the game reads
)";
}

// args must start at the first real argument: the loop reads from index 0 and refuses every word
// it does not know, so a program name left in front would be an unknown option. The first bad
// argument ends the parse, and the half-filled options are dropped. An option given twice keeps
// its last value, except --pref and --data-dir, which also collect theirs in a list.
std::optional<LaunchOptions> ParseLaunchOptions(const std::vector<std::string>& args, std::string& error) {
  LaunchOptions o;
  bool headless = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the current option's value and moves i past it, so the loop does
    // not read it as an option. Whatever comes next is taken, dashes or not: "--trace --stats"
    // names a trace file "--stats" and leaves stats off. The reference a still names the option
    // afterwards, since it is bound to the element and not to i.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      // Only the mode is set and the loop goes on, so a bad argument further along still fails the
      // parse, and a later option that sets a mode replaces this one.
      o.mode = LaunchOptions::Mode::Help;
    } else if (a == "--version") {
      o.mode = LaunchOptions::Mode::Version;
    } else if (a == "--headless") {
      // Kept aside until the loop is over, because a tool's mode may be named before or after it.
      headless = true;
    } else if (a == "--check-levels") {
      o.mode = LaunchOptions::Mode::CheckLevels;
    } else if (a == "--video-capture") {
      o.videoCapture = true;
    } else if (a == "--analytics-report") {
      o.mode = LaunchOptions::Mode::AnalyticsReport;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
      o.windowPlaced = true;
    } else if (a == "--render-level") {
      // Replaces the error set by value(), which would say only that a value is missing, with one
      // naming both that are needed.
      if (!value(o.renderLevel) || !value(o.renderOut)) {
        error = "--render-level needs a level and an output PNG path";
        return std::nullopt;
      }
      o.mode = LaunchOptions::Mode::RenderLevel;
    } else if (a == "--render-levels") {
      if (!value(o.renderDir)) return std::nullopt;
      o.mode = LaunchOptions::Mode::RenderLevels;
    } else if (a == "--generate-levels") {
      if (!value(o.generateKind) || !value(v)) {
        error = "--generate-levels needs a kind (drawing, bonus, pet, rope) and a count";
        return std::nullopt;
      }
      // The number must fill the whole text, so "12x" is refused although from_chars reads 12 from
      // it.
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), o.generateCount);
      if (ec != std::errc() || p != v.data() + v.size() || o.generateCount < 1 || o.generateCount > 10000) {
        error = "--generate-levels wants a count from 1 to 10000, got \"" + v + "\"";
        return std::nullopt;
      }
      // These words have to agree with what LevelGenerator::ParseKind knows: a kind let through
      // here but unknown there ends the tool with exit code 2 and no message.
      if (o.generateKind != "drawing" && o.generateKind != "bonus" && o.generateKind != "pet" &&
          o.generateKind != "rope") {
        error = "--generate-levels makes drawing, bonus, pet or rope levels, not \"" + o.generateKind + "\"";
        return std::nullopt;
      }
      o.mode = LaunchOptions::Mode::GenerateLevels;
    } else if (a == "--out") {
      if (!value(o.outDir)) return std::nullopt;
    } else if (a == "--score-levels") {
      if (!value(o.scoreDir)) return std::nullopt;
      o.mode = LaunchOptions::Mode::ScoreLevels;
    } else if (a == "--json") {
      o.json = true;
    } else if (a == "--script") {
      if (!value(o.script)) return std::nullopt;
    } else if (a == "--trace") {
      if (!value(o.trace)) return std::nullopt;
    } else if (a == "--data-dir") {
      if (!value(v)) return std::nullopt;
      o.dataDir = v;  // a game plays in the last one named; the report reads them all
      o.dataDirs.push_back(v);
    } else if (a == "--png" || a == "--html") {
      if (!value(a == "--png" ? o.reportPng : o.reportHtml)) return std::nullopt;

    } else if (a == "--level") {
      if (!value(o.level)) return std::nullopt;
    } else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      // Read into a plain number first, as from_chars cannot write into an optional; o.seed stays
      // empty unless --seed was given. An unsigned type makes from_chars refuse a minus sign, and
      // a number past 64 bits comes back as an error rather than wrapped round.
      unsigned long long seed = 0;
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
      if (ec != std::errc() || p != v.data() + v.size()) {
        error = "--seed wants a whole number, got \"" + v + "\"";
        return std::nullopt;
      }
      o.seed = seed;
    } else if (a == "--screen" || a == "--resolution") {
      if (!value(v)) return std::nullopt;
      int w = 0, h = 0;
      if (!ParseSize(v, w, h)) {
        error = a + " wants WxH, like 1080x1920; got \"" + v + "\"";
        return std::nullopt;
      }
      if (a == "--screen") {
        o.screenWidth = w;
        o.screenHeight = h;
      } else {
        o.windowWidth = w;
        o.windowHeight = h;
        o.windowPlaced = true;
      }
    } else if (a == "--pref") {
      if (!value(v)) return std::nullopt;
      // The colon is looked for only after the equals sign, so a colon in the key does no harm,
      // and the first one found ends the kind, so the value may hold more. "K=string:a:b" has eq 1
      // and colon 8, which gives key "K", kind "string" and value "a:b".
      const size_t eq = v.find('='), colon = v.find(':', eq == std::string::npos ? 0 : eq);
      if (eq == std::string::npos || eq == 0 || colon == std::string::npos) {
        error = "--pref wants KEY=int:V, KEY=float:V or KEY=string:V; got \"" + v + "\"";
        return std::nullopt;
      }
      LaunchOptions::Pref pref{v.substr(0, eq), v.substr(eq + 1, colon - eq - 1), v.substr(colon + 1)};
      // Only the kind is checked here. Whether the value is a number is found out when the
      // preferences are applied, at the start of the game.
      if (pref.kind != "int" && pref.kind != "float" && pref.kind != "string") {
        error = "--pref kind must be int, float or string; got \"" + pref.kind + "\"";
        return std::nullopt;
      }
      o.prefs.push_back(std::move(pref));
    } else if (a == "--stats") {
      o.stats = true;
    } else if (a == "--renderer") {
      if (!value(o.renderer)) return std::nullopt;
      if (o.renderer != "surface" && o.renderer != "gl") {
        error = "--renderer must be surface or gl; got \"" + o.renderer + "\"";
        return std::nullopt;
      }
    } else if (a == "--language") {
      if (!value(o.language)) return std::nullopt;
    } else if (a == "--remote-config") {
      if (!value(o.remoteConfig)) return std::nullopt;
    } else if (a == "--ads") {
      if (!value(o.ads)) return std::nullopt;
      // An empty value is refused too, so an empty o.ads after parsing means that --ads was not
      // given.
      if (o.ads != "fill" && o.ads != "nofill" && o.ads != "fail" && o.ads != "slow") {
        error = "--ads must be fill, nofill, fail or slow; got \"" + o.ads + "\"";
        return std::nullopt;
      }
    } else if (a == "--max-time") {
      if (!value(v)) return std::nullopt;
      try {
        size_t used = 0;
        o.maxTime = std::stod(v, &used);
        // stod stops at the first character it cannot use: "5s" gives 5 with used at 1 of 2, and
        // is refused. It also reads "nan", which fails every comparison, so the range is written
        // as a negated "inside" test; asking for "below 0 or above the limit" would let it
        // through. The throw shares one error message with stod's own exceptions.
        if (used != v.size() || !(*o.maxTime >= 0 && *o.maxTime <= kLongestRun))
          throw std::invalid_argument(v);
      } catch (const std::exception&) {
        error = "--max-time wants seconds from 0 to a week, got \"" + v + "\"";
        return std::nullopt;
      }
    } else {
      error = "unknown option \"" + a + "\" (see --help)";
      return std::nullopt;
    }
  }
  // Checked after the loop, since --out may stand before or after --generate-levels.
  if (o.mode == LaunchOptions::Mode::GenerateLevels && o.outDir.empty()) {
    error = "--generate-levels needs --out DIR, the folder the levels go to";
    return std::nullopt;
  }
  // --headless changes only the default mode. With --check-levels, in either order, the mode stays
  // CheckLevels; alone, it turns Window into Headless.
  if (headless && o.mode == LaunchOptions::Mode::Window) o.mode = LaunchOptions::Mode::Headless;
  if ((!o.reportPng.empty() || !o.reportHtml.empty()) && o.mode != LaunchOptions::Mode::AnalyticsReport) {
    error = "--png and --html go with --analytics-report";
    return std::nullopt;
  }

  return o;
}

}  // namespace hh::platform
