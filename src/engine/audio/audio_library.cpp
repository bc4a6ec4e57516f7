/*
 * Keeps a path-to-clip map filled from JSON recipes. Loading parses effects and songs but wraps
 * the synthesis in lambdas, which the clips run when their samples are first asked for. Lookups,
 * listings and preloading trigger the loading themselves if the loaded flag is unset, and all of
 * them share the one static map and flag.
 */
#include "engine/audio/audio_library.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/audio/song.h"
#include "engine/audio/synth.h"
#include "engine/data/data_reader.h"
#include "engine/scene/resources.h"

namespace hh {
namespace fs = std::filesystem;
std::map<std::string, AudioClipPtr>& AudioLibrary::Registry() {
  static std::map<std::string, AudioClipPtr> registry;
  return registry;
}

bool& AudioLibrary::Loaded() {
  static bool loaded = false;
  return loaded;
}

int AudioLibrary::LoadRecipes(const std::string& dirArg) {
  const fs::path dir = dirArg.empty() ? fs::path(Resources::AssetsDir()) / "audio" : fs::path(dirArg);
  Registry().clear();
  // Set before reading, so a folder without recipes is not read again on every lookup.
  Loaded() = true;

  {
    // Recipes are read now, so a bad one is reported at start; the samples are made when first heard.
    DataReader reader("Audio", (dir / "effects.json").string(), DataReader::Mode::EveryFault);
    reader.AllowComments();
    if (auto effects = reader.ReadFile((dir / "effects.json").string())) {
      const DataNode root(reader, *effects);
      if (!effects->is_object()) {
        root.Fault("must map sound names to recipes");
      } else {
        for (auto it = effects->begin(); it != effects->end(); ++it) {
          const std::string name = it.key();
          EffectRecipe recipe;
          reader.Run([&] { recipe = Synth::ParseEffect(root[name]); });
          // The render lambda shares ownership of the recipe, which therefore outlives this loop.
          auto shared = std::make_shared<const EffectRecipe>(std::move(recipe));
          Register("Sounds/" + name,
                   std::make_shared<AudioClip>(name, [shared] { return Synth::RenderEffect(*shared); }));
        }
      }
    }
    reader.LogFaults();
  }

  std::error_code ec;
  std::vector<fs::path> songs;
  // With the error code, a missing music folder yields an empty loop instead of an exception.
  for (auto& entry : fs::directory_iterator(dir / "music", ec))
    if (entry.path().extension() == ".json") songs.push_back(entry.path());
  // Directory order is unspecified. Sorting settles which song wins when two share a name: the
  // later path replaces the earlier.
  std::sort(songs.begin(), songs.end());
  for (const auto& file : songs) {
    DataReader reader("Audio", file.string(), DataReader::Mode::EveryFault);
    reader.AllowComments();
    auto j = reader.ReadFile(file.string());
    if (j) {
      const DataNode root(reader, *j);
      const std::string name = root.String("name", file.stem().string());
      Song parsed;
      reader.Run([&] { parsed = Song::Parse(root, name); });
      auto song = std::make_shared<const Song>(std::move(parsed));
      auto clip = std::make_shared<AudioClip>(name, [song] { return song->Render(); });
      clip->SetKnownSamples(long(size_t(song->length() * Synth::kRate)));  // as Song::Render sizes it
      Register("Musics/" + name, std::move(clip));
    }
    reader.LogFaults();
  }
  return int(Registry().size());
}

void AudioLibrary::Preload() {
  if (!Loaded()) LoadRecipes();
  // The returned samples are ignored; the call is made for the rendering it forces.
  for (auto& [path, clip] : Registry()) clip->samples();
}

AudioClipPtr AudioLibrary::Load(const std::string& path) {
  if (!Loaded()) LoadRecipes();
  auto it = Registry().find(path);
  return it == Registry().end() ? nullptr : it->second;
}

std::vector<std::string> AudioLibrary::List(const std::string& folder) {
  if (!Loaded()) LoadRecipes();
  // The added slash keeps "Sounds" from matching a path such as "SoundsOld/Coin".
  const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  std::vector<std::string> out;
  // The map is sorted, so paths with the prefix sit together and the first mismatch ends the
  // search.
  for (auto it = Registry().lower_bound(prefix); it != Registry().end(); ++it) {
    if (it->first.compare(0, prefix.size(), prefix) != 0) break;
    // For "Sounds/" the search starts at index 7: "Sounds/Coin" is kept, "Sounds/Menu/Tap" has a
    // further slash and is left out.
    if (it->first.find('/', prefix.size()) == std::string::npos) out.push_back(it->first);
  }
  return out;
}

void AudioLibrary::Register(const std::string& path, AudioClipPtr clip) {
  // Stops a later lookup from loading the recipes, which would clear the map and lose this clip.
  Loaded() = true;
  Registry()[path] = std::move(clip);
}

void AudioLibrary::Clear() {
  Registry().clear();
  Loaded() = false;
}

}  // namespace hh
