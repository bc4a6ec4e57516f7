#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/synth.h"
#include "engine/data/data_reader.h"

namespace hh {

// A piece of music as data: instruments (synth voices), patterns of steps per instrument, and the
// order the patterns play in. A step token is a note ("C5", chords as "C4+E4+G4"), "x" (the
// instrument's own pitch, for drums), "-" (hold the last note one step longer) or "." (rest);
// "|" marks bars for the reader.
class Song {
 public:
  struct Note {
    int instrument;
    int step;    // from the start of the song
    int length;  // steps
    float freq;
  };

  // Bad parts are reported to the node's reader and left out; out-of-range settings keep their defaults.
  static Song Parse(const DataNode& j, const std::string& name);
  // The same, reporting to the log under `name`.
  static Song Parse(const nlohmann::json& j, const std::string& name);

  float stepSeconds() const { return 60.0f / bpm / float(stepsPerBeat); }
  float length() const { return float(steps) * stepSeconds(); }
  // The whole piece, made to loop: the tails of the last notes sound over its start.
  std::vector<float> Render() const;

  std::string name;
  float bpm = 120;
  int stepsPerBeat = 4;
  int steps = 0;
  float peak = 0.8f;
  float echoDelay = 0, echoFeedback = 0, echoMix = 0;
  std::vector<SynthVoice> instruments;
  std::vector<std::string> instrumentNames;
  std::vector<Note> notes;
};

}  // namespace hh
