/*
 * Turns a JSON song into a flat list of timed notes, then renders that list into one looping
 * buffer. Parse reads instruments, then patterns, then the order, because each stage looks up
 * names gathered by the one before. A pattern is expanded once, with steps counted from its own
 * start, and copied with an offset each time the order names it. Render relies on the instrument
 * indexes and the step total that Parse leaves behind.
 */
#include "engine/audio/song.h"

#include <algorithm>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/data/data_reader.h"

namespace hh {
namespace {

using nlohmann::json;

// A bar is dropped only when it stands alone between spaces: "C4 | E4" gives two steps, while
// "C4|E4" stays one token and is later faulted as no note.
std::vector<std::string> Tokens(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string t; in >> t;)
    if (t != "|") out.push_back(t);
  return out;
}

// Empty parts are kept, so "C4+" gives "C4" and an empty string, which is then faulted.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  size_t from = 0;
  for (size_t at; (at = s.find(sep, from)) != std::string::npos; from = at + 1)
    out.push_back(s.substr(from, at - from));
  out.push_back(s.substr(from));
  return out;
}

}  // namespace

Song Song::Parse(const DataNode& j, const std::string& name) {
  Song song;
  song.name = name;
  if (!j.value().is_object()) {
    j.Fault("not an object; it stays silent");
    return song;
  }
  song.bpm = j.Float("bpm", {30, 300}, song.bpm);
  song.stepsPerBeat = int(j.Int("stepsPerBeat", 1, 16, song.stepsPerBeat));
  song.peak = j.Float("peak", {0.05, 0.95}, song.peak);
  if (j.Has("echo") && j["echo"].IsObject()) {
    const DataNode e = j["echo"];
    song.echoDelay = e.Float("delay", {0, 2}, 0);
    song.echoFeedback = e.Float("feedback", {0, 0.9}, 0.4f);
    song.echoMix = e.Float("mix", {0, 1}, 0.3f);
  }

  std::map<std::string, int> instrumentIndex;
  if (j.Has("instruments") && j["instruments"].IsObject()) {
    const DataNode ins = j["instruments"];
    for (auto it = ins.value().begin(); it != ins.value().end(); ++it) {
      // Taken before the push, so it is the slot the voice is about to fill.
      instrumentIndex[it.key()] = int(song.instruments.size());
      song.instruments.push_back(Synth::ParseVoice(ins[it.key()]));
      song.instrumentNames.push_back(it.key());
    }
  } else {
    j.Fault("no \"instruments\"");
  }

  // A pattern as notes relative to its start, and its length in steps.
  struct Pattern {
    std::vector<Note> notes;
    int length = 0;
  };
  std::map<std::string, Pattern> patterns;
  if (j.Has("patterns") && j["patterns"].IsObject()) {
    const DataNode ps = j["patterns"];
    for (auto pit = ps.value().begin(); pit != ps.value().end(); ++pit) {
      const std::string& pname = pit.key();
      // Made before the tracks are checked: a pattern that is not an object can still be named by
      // the order, where it adds no steps.
      Pattern& p = patterns[pname];
      const DataNode tracks = ps[pname];
      if (!tracks.IsObject()) continue;
      for (auto tit = tracks.value().begin(); tit != tracks.value().end(); ++tit) {
        const DataNode track = tracks[tit.key()];
        auto found = instrumentIndex.find(tit.key());
        if (found == instrumentIndex.end() || !track.value().is_string()) {
          track.Fault("no instrument \"" + tit.key() + "\" or its steps are not text");
          continue;
        }
        const auto tokens = Tokens(track.value().get<std::string>());
        // The longest track sets the length. With tracks of 16 and 12 tokens the pattern lasts 16
        // steps, and the shorter one is silent for the last 4.
        p.length = std::max(p.length, int(tokens.size()));
        std::vector<size_t> sounding;  // notes the next "-" extends
        for (int step = 0; step < int(tokens.size()); ++step) {
          const std::string& t = tokens[size_t(step)];
          // In "C4+E4 - - ." both notes start with length 1 and grow to 3. The rest then empties
          // the list, so a later "-" extends nothing.
          if (t == "-") {
            for (size_t k : sounding) ++p.notes[k].length;
            continue;
          }
          sounding.clear();
          if (t == ".") continue;
          for (const std::string& part : Split(t, '+')) {
            std::optional<float> f = part == "x"
                                         ? std::optional<float>(song.instruments[size_t(found->second)].freq)
                                         : Synth::NoteFrequency(part);
            if (!f) {
              track.Fault("\"" + part + "\" is not a note");
              continue;
            }
            // An index rather than a pointer, since the push that follows may move the notes.
            sounding.push_back(p.notes.size());
            p.notes.push_back(Note{found->second, step, 1, *f});
          }
        }
      }
    }
  }

  if (j.Has("song") && j["song"].IsArray()) {
    const DataNode order = j["song"];
    for (size_t i = 0; i < order.size(); ++i) {
      const json& entry = order[i].value();
      auto found = entry.is_string() ? patterns.find(entry.get<std::string>()) : patterns.end();
      if (found == patterns.end()) {
        order[i].Fault("the song names a pattern that does not exist");
        continue;
      }
      // Copied by value, because the pattern must keep its own steps for its next turn. After a
      // first pattern of 16 steps, a note at step 3 lands on step 19.
      for (Note n : found->second.notes) {
        n.step += song.steps;
        song.notes.push_back(n);
      }
      song.steps += found->second.length;
    }
  } else {
    j.Fault("no \"song\" order");
  }
  return song;
}

Song Song::Parse(const json& j, const std::string& name) {
  DataReader reader("Audio", "music \"" + name + "\"", DataReader::Mode::EveryFault);
  Song song;
  // The song is replaced only once the inner Parse has returned, so a half-read one never comes
  // out.
  reader.Run([&] { song = Parse(DataNode(reader, j), name); });
  reader.LogFaults();
  return song;
}

std::vector<float> Song::Render() const {
  // At 120 bpm and 4 steps per beat a step lasts 0.125 s, so 64 steps make 8 s, or 352800 frames.
  const float step = stepSeconds();
  std::vector<float> out(size_t(length() * Synth::kRate), 0.0f);
  if (out.empty()) return out;
  // Songs repeat their notes a lot: each distinct note is made once and mixed in where it falls.
  std::map<std::tuple<int, int, int>, std::vector<float>> made;
  for (const Note& n : notes) {
    const SynthVoice& voice = instruments[size_t(n.instrument)];
    // Hundredths of a hertz turn the pitch into a whole-number key: 440 becomes 44000. The tempo
    // is the same for the whole song, so the length in steps settles the gate.
    const auto key = std::make_tuple(n.instrument, int(n.freq * 100), n.length);
    auto it = made.find(key);
    if (it == made.end()) {
      // A note sounds for its steps minus a breath, so repeated notes stay distinct.
      const float gate = std::max(0.01f, float(n.length) * step - std::min(0.02f, step * 0.25f));
      // With steps of 0.125 s, a one-step note has a gate of 0.105 s, and its release sounds after
      // that.
      it = made.emplace(key, Synth::RenderNote(voice, n.freq, gate)).first;
    }
    // Worked out from the step number each time, so rounding to a frame does not add up over the
    // song.
    Synth::MixInto(out, it->second, size_t(float(n.step) * step * Synth::kRate + 0.5f), 1, true);
  }
  if (echoDelay > 0) Synth::Echo(out, echoDelay, echoFeedback, echoMix, true);
  // Comes last so that the peak covers the summed notes and their echo.
  Synth::Normalize(out, peak);
  return out;
}

}  // namespace hh
