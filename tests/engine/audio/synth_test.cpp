/*
 * Checks the synthesiser and the songs built on it by measuring their output: pitches, sample
 * counts, loudness and lists of notes. The SynthTest cases call Synth directly, while the SongTest
 * cases parse small JSON songs and look at the notes or the rendered samples.
 */
#include "engine/audio/synth.h"

#include <cmath>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/song.h"
#include "engine/base/log.h"

namespace hh {
namespace {

// Pitches are counted in semitones from A4: C4 lies nine below, so 440 * 2^(-9/12) = 261.63 Hz.
// Lower-case letters, sharps and flats are accepted; a missing or two-digit octave is not.
TEST(SynthTest, NoteNamesGiveEqualTemperedPitches) {
  struct Case {
    const char* note;
    float hz;
  } cases[] = {{"A4", 440.0f},   {"C4", 261.63f},  {"C#5", 554.37f},
               {"Bb3", 233.08f}, {"E7", 2637.02f}, {"a2", 110.0f}};
  for (auto c : cases) {
    auto f = Synth::NoteFrequency(c.note);
    ASSERT_TRUE(f) << c.note;
    EXPECT_NEAR(*f, c.hz, 0.05f) << c.note;
  }
  for (const char* bad : {"", "H4", "C", "C#", "C45", "4C", "x"})
    EXPECT_FALSE(Synth::NoteFrequency(bad)) << bad;
}

TEST(SynthTest, HostileRecipesStaySoundAndBounded) {
  Debug::SetStderrEcho(false);
  const auto recipes = {
      nlohmann::json::parse(R"({"voices": [{"wave": "laser", "freq": -5, "attack": 1e9, "gain": "loud"}]})"),
      nlohmann::json::parse(R"({"voices": "none"})"),
      nlohmann::json::parse(R"([1, 2, 3])"),
      nlohmann::json::parse(
          R"({"voices": [{"notes": ["Q9", 7, null], "step": -1}], "echo": {"feedback": 5}})"),
  };
  for (const auto& r : recipes) {
    auto pcm = Synth::RenderEffect(r, "test");
    // Even a recipe of the wrong shape must give some samples, and no more than 200 seconds of
    // them.
    EXPECT_FALSE(pcm.empty()) << r;
    EXPECT_LE(pcm.size(), size_t(200 * Synth::kRate)) << r;
    // ASSERT stops at the first bad sample instead of reporting thousands.
    for (float s : pcm) ASSERT_TRUE(std::isfinite(s) && std::fabs(s) <= 1.0f) << r;
  }
}

// The release follows the note's length, 0.2 + 0.05 = 0.25 s, while the attack falls within it. A
// square wave has no quiet stretch of its own, so near-zero ends must come from the envelope.
TEST(SynthTest, NoteEndsInSilenceAfterItsRelease) {
  SynthVoice v;
  v.wave = SynthVoice::Wave::Square;
  v.attack = 0.01f;
  v.release = 0.05f;
  auto pcm = Synth::RenderNote(v, 440, 0.2f);
  EXPECT_NEAR(float(pcm.size()) / Synth::kRate, 0.25f, 0.002f);
  EXPECT_NEAR(pcm.front(), 0.0f, 1e-3f);
  EXPECT_NEAR(pcm.back(), 0.0f, 1e-3f);
}

TEST(SongTest, StepsHoldRestAndChord) {
  auto j = nlohmann::json::parse(R"({
    "bpm": 120, "stepsPerBeat": 4,
    "instruments": {"lead": {"wave": "sine"}, "drum": {"wave": "noise", "freq": 100}},
    "patterns": {
      "A": {"lead": "C4 - - . | E4+G4 - . .", "drum": "x . x ."},
      "B": {"lead": "A4 . . ."}
    },
    "song": ["A", "B", "A"]
  })");
  Song song = Song::Parse(j, "t");
  // Pattern A has 8 steps, as the bar line takes none, and B has 4. At 120 beats a minute and 4
  // steps a beat, a step lasts 60 / 120 / 4 = 0.125 s.
  EXPECT_EQ(song.steps, 8 + 4 + 8);
  EXPECT_FLOAT_EQ(song.length(), 20 * 0.125f);
  struct Want {
    int step, length;
    float hz;
  };
  std::vector<Want> lead;
  for (const auto& n : song.notes)
    if (song.instrumentNames[size_t(n.instrument)] == "lead") lead.push_back({n.step, n.length, n.freq});
  // A dash lengthens the note before it, so "C4 - -" lasts 3 steps. A chord becomes one note per
  // pitch with the same start, and the second A begins at step 8 + 4 = 12.
  const Want want[] = {{0, 3, 261.63f},  {4, 2, 329.63f},  {4, 2, 392.0f}, {8, 1, 440.0f},
                       {12, 3, 261.63f}, {16, 2, 329.63f}, {16, 2, 392.0f}};
  ASSERT_EQ(lead.size(), std::size(want));
  for (size_t i = 0; i < lead.size(); ++i) {
    EXPECT_EQ(lead[i].step, want[i].step) << i;
    EXPECT_EQ(lead[i].length, want[i].length) << i;
    EXPECT_NEAR(lead[i].hz, want[i].hz, 0.05f) << i;
  }
  int drums = 0;
  for (const auto& n : song.notes)
    if (song.instrumentNames[size_t(n.instrument)] == "drum") {
      ++drums;
      EXPECT_FLOAT_EQ(n.freq, 100.0f);
    }
  // Two hits in each of the two A patterns: the four-step drum line is not repeated to fill the
  // eight steps.
  EXPECT_EQ(drums, 4);
}

TEST(SongTest, LastNoteRingsOverTheLoopStart) {
  auto j = nlohmann::json::parse(R"({
    "bpm": 120, "instruments": {"pad": {"wave": "sine", "release": 0.5}},
    "patterns": {"A": {"pad": ". . . . . . . C4"}}, "song": ["A"]
  })");
  auto pcm = Song::Parse(j, "t").Render();
  ASSERT_EQ(pcm.size(), size_t(Synth::kRate));  // 8 steps of 0.125 s
  float head = 0;
  // The pattern rests here, so any sound is the release of the C4 in the last step, carried round
  // to the start.
  for (size_t i = 0; i < size_t(0.2f * Synth::kRate); ++i) head = std::max(head, std::fabs(pcm[i]));
  EXPECT_GT(head, 0.05f);
}

}  // namespace
}  // namespace hh
