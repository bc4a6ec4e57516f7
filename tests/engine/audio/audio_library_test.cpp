/*
 * Loads recipes through the static AudioLibrary and judges the resulting clips by numbers instead
 * of by ear. Measure reduces a clip's samples to a peak, an RMS level and a finite flag, which the
 * tests hold against limits. Two tests use the default recipes; the other two write their own
 * files into a temporary directory and load from there. Those two end with Clear, since the
 * library is shared by the whole process and their clips would otherwise stay in it.
 */
#include "engine/audio/audio_library.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/skeleton/skeleton_fixture.h"
#include "support/run_game.h"

namespace hh {
namespace {

struct Level {
  float peak = 0, rms = 0;
  bool finite = true;
};
Level Measure(const std::vector<float>& pcm) {
  Level l;
  double sum = 0;
  for (float s : pcm) {
    // The flag is needed beside the peak: std::max(l.peak, NaN) keeps the old peak, so a NaN
    // sample would leave no mark there. One bad sample keeps the flag false for the rest of the
    // clip.
    l.finite = l.finite && std::isfinite(s);
    l.peak = std::max(l.peak, std::fabs(s));
    sum += double(s) * s;
  }
  // An empty clip gives 0 instead of dividing 0 by 0, so it fails the loudness checks.
  l.rms = pcm.empty() ? 0 : float(std::sqrt(sum / double(pcm.size())));
  return l;
}

TEST(AudioLibraryTest, ShippedSoundsAreShortCleanAndAudible) {
  AudioLibrary::LoadRecipes();
  const auto sounds = AudioLibrary::List("Sounds");
  // An empty list would let the loop below pass without testing a single sound.
  ASSERT_FALSE(sounds.empty());
  for (const auto& path : sounds) {
    auto clip = AudioLibrary::Load(path);
    const Level l = Measure(clip->samples());
    EXPECT_TRUE(l.finite) << path;
    EXPECT_LE(l.peak, 0.95f) << path;
    EXPECT_GT(l.rms, 0.02f) << path;
    EXPECT_LE(clip->length(), 2.5f) << path;
  }
}

TEST(AudioLibraryTest, BothTracksLoopForHalfAMinuteAtLeast) {
  AudioLibrary::LoadRecipes();
  for (const char* path : {"Musics/Music1", "Musics/Music2"}) {
    auto clip = AudioLibrary::Load(path);
    ASSERT_TRUE(clip) << path;
    EXPECT_GE(clip->length(), 30.0f) << path;
    const auto& pcm = clip->samples();
    const Level l = Measure(pcm);
    EXPECT_TRUE(l.finite) << path;
    EXPECT_LE(l.peak, 0.95f) << path;
    EXPECT_GT(l.rms, 0.05f) << path;
    // The seam: the end leads into the start without a jump.
    EXPECT_LT(std::fabs(pcm.back() - pcm.front()), 0.2f) << path;
  }
}

TEST(AudioLibraryTest, BadRecipeFilesAreReportedAndSkipped) {
  test::TempDir dir;
  namespace fs = std::filesystem;
  fs::create_directories(fs::path(dir.path()) / "music");
  std::ofstream(fs::path(dir.path()) / "effects.json")
      << R"({"Good": {"voices": [{"freq": 440}]}, "Odd": 5})";
  std::ofstream(fs::path(dir.path()) / "music" / "broken.json") << "{ not json";
  std::ofstream(fs::path(dir.path()) / "music" / "tiny.json")
      << R"({"name": "Tiny", "instruments": {"a": {}}, "patterns": {"A": {"a": "C4 Z9 -", "ghost": "C4"}}, "song": ["A", "Nope"]})";
  Debug::SetStderrEcho(false);
  EXPECT_EQ(AudioLibrary::LoadRecipes(dir.path()), 3);
  // Odd is a bare number, and Tiny has an unknown note, an instrument it never declares and a
  // pattern that does not exist, yet both must still give a finite clip. Only broken.json, which
  // does not parse, leaves no clip behind.
  for (const char* path : {"Sounds/Good", "Sounds/Odd", "Musics/Tiny"}) {
    auto clip = AudioLibrary::Load(path);
    ASSERT_TRUE(clip) << path;
    EXPECT_TRUE(Measure(clip->samples()).finite) << path;
  }
  EXPECT_FALSE(AudioLibrary::Load("Musics/broken"));
  Debug::SetStderrEcho(true);
  AudioLibrary::Clear();
}

// A hand-written recipe with a wrong value still loads: one line names the file and the place,
// and the setting keeps its default instead of stopping the game or being clamped in silence.
TEST(AudioLibraryTest, AMalformedRecipeValueIsOneLineAndItsDefault) {
  test::TempDir dir;
  namespace fs = std::filesystem;
  fs::create_directories(fs::path(dir.path()) / "music");
  const std::string song = (fs::path(dir.path()) / "music" / "song.json").string();
  std::ofstream(song) << R"({"name": "Echoed", "bpm": 1000, "echo": {"delay": "x"},
    "instruments": {"a": {"gain": 99}}, "patterns": {"A": {"a": "C4"}}, "song": ["A"]})";
  std::ofstream(fs::path(dir.path()) / "effects.json")
      << R"({"Ping": {"voices": [{"freq": 440}], "echo": {"delay": "x"}}})";
  test::LogCapture log;
  // The result is not a count of messages: four lines are logged below, but 2 is returned.
  EXPECT_EQ(AudioLibrary::LoadRecipes(dir.path()), 2);
  const std::string effects = (fs::path(dir.path()) / "effects.json").string();
  // The comparison is exact, so order counts: effects.json comes before the music directory,
  // although song.json was written first.
  EXPECT_EQ(log.lines, (std::vector<std::string>{
                           "Audio: " + effects + ": /Ping/echo/delay: expected a number",
                           "Audio: " + song + ": /bpm: a number between 30 and 300",
                           "Audio: " + song + ": /echo/delay: expected a number",
                           "Audio: " + song + ": /instruments/a/gain: a number between 0 and 4",
                       }));
  auto clip = AudioLibrary::Load("Musics/Echoed");
  ASSERT_TRUE(clip);
  // A beat is 60 / 120 = 0.5 s and holds four steps, hence 0.125 s. Had the bpm of 1000 been
  // clamped to 300, the step would last 0.05 s.
  EXPECT_NEAR(clip->length(), 0.125f, 1e-3f);  // one step at the default 120 beats a minute
  EXPECT_TRUE(Measure(AudioLibrary::Load("Sounds/Ping")->samples()).finite);
  AudioLibrary::Clear();
}

}  // namespace
}  // namespace hh
