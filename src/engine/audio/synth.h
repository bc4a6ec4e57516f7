#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/data/data_reader.h"

namespace hh {

// One sound-making voice: an oscillator or noise, shaped by an envelope, a pitch slide, vibrato,
// tremolo and gentle filters. Recipes in assets/audio are lists of these.
struct SynthVoice {
  enum class Wave { Sine, Triangle, Square, Saw, Noise };
  Wave wave = Wave::Sine;
  float duty = 0.5f;                        // square waves
  float freq = 440;                         // Hz; a music note overrides it
  float to = 0;                             // Hz the pitch slides to; 0 for none
  float slide = 0.1f;                       // seconds the slide takes
  float vibratoRate = 0, vibratoDepth = 0;  // Hz, semitones
  float tremoloRate = 0, tremoloDepth = 0;  // Hz, 0..1
  float attack = 0.005f, decay = 0.05f, sustain = 0.7f, hold = 0.05f, release = 0.1f;
  float gain = 1;
  float lowpass = 7000;  // Hz; our sounds stay soft at the top
  float highpass = 0;    // Hz; 0 for none
  float start = 0;       // seconds into the sound
  unsigned seed = 1;     // noise
};

// A sound effect recipe as read: {"voices": [...], "peak", "length", "loop", "echo"}.
struct EffectRecipe {
  struct Voice {
    SynthVoice voice;
    std::vector<float> freqs;  // one note each, "step" seconds apart
    float step;
  };
  std::vector<Voice> voices;
  bool silent = true;  // nothing readable: a short silence
  bool loop = false;
  float length = 0;  // seconds; 0 for as long as the notes
  bool echo = false;
  float echoDelay = 0, echoFeedback = 0, echoMix = 0;
  float peak = 0.5f;
};

class Synth {
 public:
  static constexpr int kRate = 44100;

  // Reads a voice; a wrong or out-of-range value is reported to the node's reader and the
  // voice's default is used.
  static SynthVoice ParseVoice(const DataNode& j);
  // "A4" -> 440, "C#5", "Bb3"; nullopt when it is not a note.
  static std::optional<float> NoteFrequency(const std::string& note);
  // One note held for `gate` seconds, with its release after it.
  static std::vector<float> RenderNote(const SynthVoice& voice, float freq, float gate);
  // Adds `pcm` into `out` from frame `at`; when `wrap`, what runs past the end comes round to the
  // start, so loops join without a seam.
  static void MixInto(std::vector<float>& out, const std::vector<float>& pcm, size_t at, float gain,
                      bool wrap);
  static void Normalize(std::vector<float>& pcm, float peak);
  // A few fading repeats, wrapped round like MixInto.
  static void Echo(std::vector<float>& pcm, float delay, float feedback, float mix, bool wrap);

  // Reads an effect recipe, reporting faults to the node's reader; made later by RenderEffect.
  static EffectRecipe ParseEffect(const DataNode& recipe);
  static std::vector<float> RenderEffect(const EffectRecipe& recipe);
  // Reads and makes a recipe at once; faults go to the log naming `name`.
  static std::vector<float> RenderEffect(const nlohmann::json& recipe, const std::string& name);
};

}  // namespace hh
