#include "engine/audio/song.h"

#include <algorithm>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"

namespace hh {
namespace {

std::vector<std::string> Tokens(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string t; in >> t;)
    if (t != "|") out.push_back(t);
  return out;
}

std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  size_t from = 0;
  for (size_t at; (at = s.find(sep, from)) != std::string::npos; from = at + 1)
    out.push_back(s.substr(from, at - from));
  out.push_back(s.substr(from));
  return out;
}

}  // namespace

Song Song::Parse(const nlohmann::json& j, const std::string& name) {
  Song song;
  song.name = name;
  const std::string where = "music \"" + name + "\"";
  auto warn = [&](const std::string& what) { Debug::LogWarning("Audio: " + where + ": " + what); };
  if (!j.is_object()) {
    warn("not an object; it stays silent");
    return song;
  }
  if (j.contains("bpm") && j["bpm"].is_number()) song.bpm = std::clamp(j["bpm"].get<float>(), 30.0f, 300.0f);
  if (j.contains("stepsPerBeat") && j["stepsPerBeat"].is_number_integer())
    song.stepsPerBeat = std::clamp(j["stepsPerBeat"].get<int>(), 1, 16);
  if (j.contains("peak") && j["peak"].is_number())
    song.peak = std::clamp(j["peak"].get<float>(), 0.05f, 0.95f);
  if (auto e = j.find("echo"); e != j.end() && e->is_object()) {
    song.echoDelay = std::clamp(e->value("delay", 0.0f), 0.0f, 2.0f);
    song.echoFeedback = std::clamp(e->value("feedback", 0.4f), 0.0f, 0.9f);
    song.echoMix = std::clamp(e->value("mix", 0.3f), 0.0f, 1.0f);
  }

  std::map<std::string, int> instrumentIndex;
  if (auto ins = j.find("instruments"); ins != j.end() && ins->is_object()) {
    for (auto& [key, voice] : ins->items()) {
      instrumentIndex[key] = int(song.instruments.size());
      song.instruments.push_back(Synth::ParseVoice(voice, where + " instrument " + key));
      song.instrumentNames.push_back(key);
    }
  } else {
    warn("no \"instruments\"");
  }

  // A pattern as notes relative to its start, and its length in steps.
  struct Pattern {
    std::vector<Note> notes;
    int length = 0;
  };
  std::map<std::string, Pattern> patterns;
  if (auto ps = j.find("patterns"); ps != j.end() && ps->is_object()) {
    for (auto& [pname, tracks] : ps->items()) {
      Pattern& p = patterns[pname];
      if (!tracks.is_object()) {
        warn("pattern " + pname + " is not an object");
        continue;
      }
      for (auto& [iname, text] : tracks.items()) {
        auto found = instrumentIndex.find(iname);
        if (found == instrumentIndex.end() || !text.is_string()) {
          warn("pattern " + pname + ": no instrument \"" + iname + "\" or its steps are not text");
          continue;
        }
        const auto tokens = Tokens(text.get<std::string>());
        p.length = std::max(p.length, int(tokens.size()));
        std::vector<size_t> sounding;  // notes the next "-" extends
        for (int step = 0; step < int(tokens.size()); ++step) {
          const std::string& t = tokens[size_t(step)];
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
              warn("pattern " + pname + ": \"" + part + "\" is not a note");
              continue;
            }
            sounding.push_back(p.notes.size());
            p.notes.push_back(Note{found->second, step, 1, *f});
          }
        }
      }
    }
  }

  if (auto order = j.find("song"); order != j.end() && order->is_array()) {
    for (const auto& entry : *order) {
      auto found = entry.is_string() ? patterns.find(entry.get<std::string>()) : patterns.end();
      if (found == patterns.end()) {
        warn("the song names a pattern that does not exist");
        continue;
      }
      for (Note n : found->second.notes) {
        n.step += song.steps;
        song.notes.push_back(n);
      }
      song.steps += found->second.length;
    }
  } else {
    warn("no \"song\" order");
  }
  return song;
}

std::vector<float> Song::Render() const {
  const float step = stepSeconds();
  std::vector<float> out(size_t(length() * Synth::kRate), 0.0f);
  if (out.empty()) return out;
  // Songs repeat their notes a lot: each distinct note is made once and mixed in where it falls.
  std::map<std::tuple<int, int, int>, std::vector<float>> made;
  for (const Note& n : notes) {
    const SynthVoice& voice = instruments[size_t(n.instrument)];
    const auto key = std::make_tuple(n.instrument, int(n.freq * 100), n.length);
    auto it = made.find(key);
    if (it == made.end()) {
      // A note sounds for its steps minus a breath, so repeated notes stay distinct.
      const float gate = std::max(0.01f, float(n.length) * step - std::min(0.02f, step * 0.25f));
      it = made.emplace(key, Synth::RenderNote(voice, n.freq, gate)).first;
    }
    Synth::MixInto(out, it->second, size_t(float(n.step) * step * Synth::kRate + 0.5f), 1, true);
  }
  if (echoDelay > 0) Synth::Echo(out, echoDelay, echoFeedback, echoMix, true);
  Synth::Normalize(out, peak);
  return out;
}

}  // namespace hh
