#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace hh {

// The game's sounds by resource path, made by the synthesiser from the recipes in assets/audio:
// effects.json gives "Sounds/<name>", music/<file>.json gives "Musics/<name>". Clips are made on
// first use unless Preload runs.
class AudioLibrary {
 public:
  // Reads the recipes in `dir` (default: assets/audio), replacing what was loaded. Bad files are
  // reported and skipped. Returns how many clips there are.
  static int LoadRecipes(const std::string& dir = "");
  // Makes every clip now.
  static void Preload();
  // nullptr when there is no such clip. Loads the recipes on first use.
  static AudioClipPtr Load(const std::string& path);
  // Paths directly in a folder ("Sounds" -> "Sounds/Coin", ...), sorted.
  static std::vector<std::string> List(const std::string& folder);
  static void Register(const std::string& path, AudioClipPtr clip);
  static void Clear();

 private:
  static std::map<std::string, AudioClipPtr>& Registry();
  static bool& Loaded();
};

}  // namespace hh
