/*
 * Makes sounds as single-channel float buffers at a fixed rate, from recipes read out of JSON. The
 * parsing methods turn nodes into plain structs, and rendering works from those structs alone.
 * RenderNote makes one note sample by sample; RenderEffect lays such notes into a buffer with
 * MixInto, then runs Echo and last Normalize, so the peak covers the repeats too. Nothing is kept
 * between calls but a constant sine table.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "engine/data/data_reader.h"

namespace hh {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kMaxSeconds = 60;
constexpr int kControlFrames = 32;
constexpr float kInvRate = 1.0f / Synth::kRate;  // pitch and tremolo are updated at this rate

// An optional number: absent gives `fallback`; a wrong or out-of-range value is reported, and the
// fallback is used rather than a clamped value nobody asked for.
float Number(const DataNode& j, const char* key, float fallback, float lo, float hi) {
  return j.Float(key, {lo, hi}, fallback);
}

// Takes a note name or a number in hertz, so "A4" and 440 mean the same.
float Pitch(const DataNode& j, const char* key, float fallback) {
  if (!j.Has(key)) return fallback;
  const DataNode v = j[key];
  if (v.value().is_string()) {
    if (auto f = Synth::NoteFrequency(v.value().get<std::string>())) return *f;
    v.Fault("not a note");
    return fallback;
  }
  return v.Float({0, 20000}, fallback);
}

// Band-limited step correction for the square and saw edges: keeps them from whistling.
float PolyBlep(float t, float dt) {
  // Here t is the phase in cycles and dt its step per sample, so only samples within one step of
  // the edge change. The correction climbs from 0 to 1 just before the edge and from -1 back to 0
  // after it; a square at phase 0 becomes 1 - 1 = 0, the middle of its jump.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

// A table sine: the notes of a whole track are made at start-up, and std::sin per sample is most of it.
float FastSin(float phase) {
  constexpr int kSize = 4096;
  static const auto table = [] {
    // One entry more than kSize, because interpolating at index 4095 reads entry 4096.
    std::array<float, kSize + 1> t{};
    for (int i = 0; i <= kSize; ++i) t[size_t(i)] = std::sin(kTwoPi * float(i) / kSize);
    return t;
  }();
  // The phase is in cycles, not radians: 0.25 lands on entry 1024, the top of the wave.
  const float x = phase * kSize;
  const int i = std::clamp(int(x), 0, kSize - 1);
  const float f = x - float(i);
  return table[size_t(i)] + (table[size_t(i) + 1] - table[size_t(i)]) * f;
}

// The share of the gap to its input that a filter closes on each sample: about 0.63 for a cutoff
// of 7000 Hz.
float OnePoleCoefficient(float cutoff) {
  return 1 - std::exp(-kTwoPi * cutoff / Synth::kRate);
}

}  // namespace

std::optional<float> Synth::NoteFrequency(const std::string& note) {
  static constexpr int kOffsets[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (note.size() < 2) return std::nullopt;
  const char letter = char(std::toupper(static_cast<unsigned char>(note[0])));
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = kOffsets[letter - 'A'];
  size_t i = 1;
  if (note[i] == '#')
    ++semitone, ++i;
  else if (note[i] == 'b')
    --semitone, ++i;
  // Exactly one digit must be left, so "C10" and "Bb" are refused. The size test comes first
  // because in "Bb" there is no character left to read.
  if (i + 1 != note.size() || !std::isdigit(static_cast<unsigned char>(note[i]))) return std::nullopt;
  // "A4" gives (4 + 1) * 12 + 9 = 69, which is 440 Hz. "Cb4" gives 59, the same as "B3".
  const int midi = (note[i] - '0' + 1) * 12 + semitone;
  return 440.0f * std::exp2(float(midi - 69) / 12.0f);
}

SynthVoice Synth::ParseVoice(const DataNode& j) {
  SynthVoice v;
  if (!j.value().is_object()) {
    j.Fault("a voice must be an object; using a sine");
    return v;
  }
  if (j.Has("wave")) {
    // Keep this in the same order as the names below: the result of Enum is used as the index.
    static constexpr SynthVoice::Wave kWaves[] = {SynthVoice::Wave::Sine, SynthVoice::Wave::Triangle,
                                                  SynthVoice::Wave::Square, SynthVoice::Wave::Saw,
                                                  SynthVoice::Wave::Noise};
    v.wave = kWaves[j["wave"].Enum({"sine", "triangle", "square", "saw", "noise"}, 0)];
  }
  v.duty = Number(j, "duty", v.duty, 0.05f, 0.95f);
  v.freq = Pitch(j, "freq", v.freq);
  v.to = Pitch(j, "to", v.to);
  // The lower limit stays above zero because RenderNote divides by the slide time.
  v.slide = Number(j, "slide", v.slide, 0.001f, kMaxSeconds);
  v.vibratoRate = Number(j, "vibratoRate", v.vibratoRate, 0, 50);
  v.vibratoDepth = Number(j, "vibratoDepth", v.vibratoDepth, 0, 12);
  v.tremoloRate = Number(j, "tremoloRate", v.tremoloRate, 0, 100);
  v.tremoloDepth = Number(j, "tremoloDepth", v.tremoloDepth, 0, 1);
  v.attack = Number(j, "attack", v.attack, 0, kMaxSeconds);
  v.decay = Number(j, "decay", v.decay, 0, kMaxSeconds);
  v.sustain = Number(j, "sustain", v.sustain, 0, 1);
  v.hold = Number(j, "hold", v.hold, 0, kMaxSeconds);
  v.release = Number(j, "release", v.release, 0, kMaxSeconds);
  v.gain = Number(j, "gain", v.gain, 0, 4);
  v.lowpass = Number(j, "lowpass", v.lowpass, 20, 20000);
  v.highpass = Number(j, "highpass", v.highpass, 0, 20000);
  v.start = Number(j, "start", v.start, 0, kMaxSeconds);
  // Read as a float, which holds whole numbers up to the 1e6 limit exactly.
  v.seed = unsigned(Number(j, "seed", float(v.seed), 1, 1e6f));
  return v;
}

// Each sample goes from the oscillator through two low-pass stages and an optional high-pass, then
// is scaled by envelope, tremolo and gain. The pitch comes from `freq`, not from the voice's own,
// and the buffer outlasts the gate by the release.
std::vector<float> Synth::RenderNote(const SynthVoice& v, float freq, float gate) {
  // A click-free minimum for every edge.
  const float attack = std::max(v.attack, 0.002f);
  const float release = std::max(v.release, 0.005f);
  // A gate no shorter than the attack lets even the briefest note climb to about full level. The
  // clamp needs attack to be at most kMaxSeconds, which ParseVoice sees to.
  gate = std::clamp(gate, attack, kMaxSeconds);
  const size_t frames = size_t((gate + release) * kRate) + 1;
  std::vector<float> out(frames);

  const float lp = OnePoleCoefficient(v.lowpass);
  const float hp = v.highpass > 0 ? OnePoleCoefficient(v.highpass) : 0;
  float lp1 = 0, lp2 = 0, hpState = 0;
  float phase = 0, dt = freq / kRate, trem = 1;
  // The state comes from the seed alone, so a voice gives the same noise in each render.
  uint32_t noise = v.seed * 2654435761u + 1u;
  float level = 0, releaseFrom = -1;

  for (size_t i = 0; i < frames; ++i) {
    const float t = float(i) * kInvRate;
    // The costly pow, exp2 and sin calls run once in 32 frames, about 1378 times a second. Frame 0
    // is one of them, so dt and trem are set before their first use.
    if (i % kControlFrames == 0) {
      float f = freq;
      // Slides by ratio, so equal times cover equal musical intervals: from 880 to 220 Hz the
      // halfway pitch is 440. A ratio needs both ends above zero.
      if (v.to > 0 && freq > 0) f = freq * std::pow(v.to / freq, std::min(t / v.slide, 1.0f));
      if (v.vibratoDepth > 0) f *= std::exp2(v.vibratoDepth / 12 * std::sin(kTwoPi * v.vibratoRate * t));
      // With the step under half a cycle, one subtraction wraps the phase and the two ranges in
      // PolyBlep do not overlap.
      dt = std::min(f / kRate, 0.45f);
      trem = 1 - v.tremoloDepth * (0.5f + 0.5f * std::sin(kTwoPi * v.tremoloRate * t));
    }

    // Envelope: attack, decay to sustain, hold until the gate closes, then release.
    if (t < gate) {
      // A decay of 0 skips its branch and so its division. With sustain 0.7 the level halfway
      // through the decay is 0.85.
      if (t < attack)
        level = t / attack;
      else if (t < attack + v.decay)
        level = 1 - (1 - v.sustain) * (t - attack) / v.decay;
      else
        level = v.sustain;
    } else {
      // Taken once, when the gate closes, so a note cut off in its decay fades from there without
      // a jump. A level is not negative, so -1 can mean "not taken yet".
      if (releaseFrom < 0) releaseFrom = level;
      level = releaseFrom * std::max(0.0f, 1 - (t - gate) / release);
    }

    float s = 0;
    switch (v.wave) {
      case SynthVoice::Wave::Sine:
        s = FastSin(phase);
        break;
      case SynthVoice::Wave::Triangle:
        s = 4 * std::fabs(phase - 0.5f) - 1;
        break;
      case SynthVoice::Wave::Saw:
        s = 2 * phase - 1 - PolyBlep(phase, dt);
        break;
      case SynthVoice::Wave::Square: {
        s = phase < v.duty ? 1.0f : -1.0f;
        s += PolyBlep(phase, dt);
        // Moves the falling edge to 0, where PolyBlep expects one: with duty 0.25, phase 0.25
        // becomes 1 and wraps to 0.
        float falling = phase + 1 - v.duty;
        if (falling >= 1) falling -= 1;
        s -= PolyBlep(falling, dt);
        break;
      }
      case SynthVoice::Wave::Noise:
        noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
        s = float(noise) / 2147483648.0f - 1;
        break;
    }
    phase += dt;
    if (phase >= 1) phase -= 1;

    lp1 += lp * (s - lp1);
    lp2 += lp * (lp1 - lp2);
    s = lp2;
    if (hp > 0) {
      // hpState follows the slow part of the signal; taking it away leaves the highs.
      hpState += hp * (s - hpState);
      s -= hpState;
    }
    out[i] = s * level * trem * v.gain;
  }
  return out;
}

void Synth::MixInto(std::vector<float>& out, const std::vector<float>& pcm, size_t at, float gain,
                    bool wrap) {
  const size_t n = out.size(), m = pcm.size();
  // The empty case must leave before the modulo below, which would divide by zero.
  if (n == 0 || (at >= n && !wrap)) return;
  // Runs of contiguous frames, so the adds vectorise; a wrapped tail starts over at frame 0.
  size_t i = 0, k = at % n;
  while (i < m) {
    // With 10 frames in `out`, 8 samples placed at 6 go in as a run of 4 at frames 6 to 9 and,
    // when wrapping, 4 more at 0 to 3. A longer `pcm` may go round several times.
    const size_t run = std::min(m - i, n - k);
    float* dst = out.data() + k;
    const float* src = pcm.data() + i;
    for (size_t j = 0; j < run; ++j) dst[j] += src[j] * gain;
    i += run;
    k = 0;
    if (!wrap) break;
  }
}

void Synth::Normalize(std::vector<float>& pcm, float peak) {
  float top = 0;
  for (float s : pcm) top = std::max(top, std::fabs(s));
  // Near-silence is left as it is, since the scale would be huge or a division by zero.
  if (top <= 1e-6f) return;
  const float k = peak / top;
  for (float& s : pcm) s *= k;
}

void Synth::Echo(std::vector<float>& pcm, float delay, float feedback, float mix, bool wrap) {
  const size_t d = size_t(delay * kRate), n = pcm.size();
  if (d == 0 || n == 0 || mix <= 0) return;
  // Each tap reads this untouched copy, so repeats do not feed on one another. Mix 0.3 and
  // feedback 0.4 give gains of 0.3, 0.12 and 0.048.
  const std::vector<float> dry = pcm;
  float g = mix;
  for (int tap = 1; tap <= 3; ++tap, g *= feedback) {
    // A repeat that would start past the end cannot be heard, nor can the later ones.
    if (!wrap && d * size_t(tap) >= n) break;
    const size_t offset = (d * size_t(tap)) % n;
    // Sample i hears the dry signal from `offset` earlier, round the loop's end when wrapping.
    for (size_t i = offset; i < n; ++i) pcm[i] += g * dry[i - offset];
    if (wrap)
      for (size_t i = 0; i < offset; ++i) pcm[i] += g * dry[i + n - offset];
  }
}

EffectRecipe Synth::ParseEffect(const DataNode& recipe) {
  EffectRecipe e;
  const DataNode voices = recipe["voices"];
  if (!recipe.value().is_object() || !voices.value().is_array()) {
    recipe.Fault("no \"voices\" list; it stays silent");
    return e;
  }
  for (size_t i = 0; i < voices.size(); ++i) {
    const DataNode j = voices[i];
    EffectRecipe::Voice voice{ParseVoice(j), {}, 0};
    // "notes" makes a run of notes, one every "step" seconds; otherwise one note at "freq".
    if (j.Has("notes") && j["notes"].value().is_array()) {
      voice.step = Number(j, "step", 0.1f, 0, kMaxSeconds);
      const DataNode notes = j["notes"];
      for (size_t k = 0; k < notes.size(); ++k) {
        const DataNode n = notes[k];
        float f = voice.voice.freq;
        if (n.value().is_number())
          f = n.Float({0, 20000}, voice.voice.freq);
        else if (n.value().is_string() && n.value().get<std::string>() == "x")
          f = voice.voice.freq;
        else if (auto named =
                     n.value().is_string() ? NoteFrequency(n.value().get<std::string>()) : std::nullopt)
          f = *named;
        else
          n.Fault("not a note; the voice's own pitch plays");
        // A bad note still takes a slot, so those after it keep their times.
        voice.freqs.push_back(f);
      }
    } else {
      voice.freqs.push_back(voice.voice.freq);
    }
    e.voices.push_back(std::move(voice));
  }
  e.loop = recipe.Bool("loop", false);
  e.length = Number(recipe, "length", 0, 0, kMaxSeconds);
  if (recipe.Has("echo") && recipe["echo"].value().is_object()) {
    const DataNode echo = recipe["echo"];
    e.echo = true;
    e.echoDelay = Number(echo, "delay", 0.1f, 0, 2);
    e.echoFeedback = Number(echo, "feedback", 0.4f, 0, 0.9f);
    e.echoMix = Number(echo, "mix", 0.3f, 0, 1);
  }
  e.peak = Number(recipe, "peak", 0.5f, 0.01f, 0.95f);
  // Cleared last: the early return above leaves it set, and RenderEffect then gives 0.05 s of
  // silence.
  e.silent = false;
  return e;
}

std::vector<float> Synth::RenderEffect(const EffectRecipe& e) {
  if (e.silent) return std::vector<float>(size_t(0.05f * kRate), 0.0f);
  struct Placed {
    std::vector<float> pcm;
    size_t at;
  };
  std::vector<Placed> placed;
  size_t end = 0;
  for (const auto& voice : e.voices) {
    const SynthVoice& v = voice.voice;
    // The attack minimum matches the one in RenderNote. The default voice gets 0.005 + 0.05 + 0.05
    // = 0.105 s.
    const float gate = std::max(v.attack, 0.002f) + v.decay + v.hold;
    for (size_t k = 0; k < voice.freqs.size(); ++k) {
      // With start 0.5 and step 0.1, the third note falls at 0.7 s.
      Placed p{RenderNote(v, voice.freqs[k], gate), size_t((v.start + voice.step * float(k)) * kRate)};
      end = std::max(end, p.at + p.pcm.size());
      placed.push_back(std::move(p));
    }
  }
  // A given length wins over the notes: what runs past it is cut off, or comes round to the start
  // in a loop.
  std::vector<float> out(e.length > 0 ? size_t(e.length * kRate) : end, 0.0f);
  for (auto& p : placed) MixInto(out, p.pcm, p.at, 1, e.loop);
  if (e.echo) {
    // Room for the three repeats Echo makes: a delay of 0.1 s adds 0.3 s. A loop must keep its
    // length, so there they wrap.
    if (!e.loop) out.resize(out.size() + size_t(3 * e.echoDelay * kRate), 0.0f);
    Echo(out, e.echoDelay, e.echoFeedback, e.echoMix, e.loop);
  }
  Normalize(out, e.peak);
  return out;
}

std::vector<float> Synth::RenderEffect(const nlohmann::json& recipe, const std::string& name) {
  DataReader reader("Audio", "sound \"" + name + "\"", DataReader::Mode::EveryFault);
  EffectRecipe e;
  reader.Run([&] { e = ParseEffect(DataNode(reader, recipe)); });
  reader.LogFaults();
  return RenderEffect(e);
}

}  // namespace hh
