#include "engine/audio/audio_library.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/audio/song.h"
#include "engine/audio/synth.h"
#include "engine/base/log.h"
#include "engine/scene/resources.h"

namespace hh {
namespace fs = std::filesystem;
namespace {

std::optional<nlohmann::json> ReadJson(const fs::path& file) {
  std::ifstream in(file);
  if (!in) {
    Debug::LogWarning("Audio: cannot read " + file.string());
    return std::nullopt;
  }
  auto j = nlohmann::json::parse(in, nullptr, false, true);
  if (j.is_discarded()) {
    Debug::LogWarning("Audio: " + file.string() + " is not valid JSON");
    return std::nullopt;
  }
  return j;
}

}  // namespace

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
  Loaded() = true;

  if (auto effects = ReadJson(dir / "effects.json")) {
    if (!effects->is_object())
      Debug::LogWarning("Audio: effects.json must map sound names to recipes");
    else
      for (auto& [name, recipe] : effects->items()) {
        auto shared = std::make_shared<const nlohmann::json>(recipe);
        Register("Sounds/" + name, std::make_shared<AudioClip>(
                                       name, [shared, name] { return Synth::RenderEffect(*shared, name); }));
      }
  }

  std::error_code ec;
  std::vector<fs::path> songs;
  for (auto& entry : fs::directory_iterator(dir / "music", ec))
    if (entry.path().extension() == ".json") songs.push_back(entry.path());
  std::sort(songs.begin(), songs.end());
  for (const auto& file : songs) {
    auto j = ReadJson(file);
    if (!j) continue;
    const std::string name = j->is_object() && j->contains("name") && (*j)["name"].is_string()
                                 ? (*j)["name"].get<std::string>()
                                 : file.stem().string();
    // Parsing is cheap and reports mistakes at start-up; the notes are made when first heard.
    auto song = std::make_shared<const Song>(Song::Parse(*j, name));
    Register("Musics/" + name, std::make_shared<AudioClip>(name, [song] { return song->Render(); }));
  }
  return int(Registry().size());
}

void AudioLibrary::Preload() {
  if (!Loaded()) LoadRecipes();
  for (auto& [path, clip] : Registry()) clip->samples();
}

AudioClipPtr AudioLibrary::Load(const std::string& path) {
  if (!Loaded()) LoadRecipes();
  auto it = Registry().find(path);
  return it == Registry().end() ? nullptr : it->second;
}

std::vector<std::string> AudioLibrary::List(const std::string& folder) {
  if (!Loaded()) LoadRecipes();
  const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  std::vector<std::string> out;
  for (auto it = Registry().lower_bound(prefix); it != Registry().end(); ++it) {
    if (it->first.compare(0, prefix.size(), prefix) != 0) break;
    if (it->first.find('/', prefix.size()) == std::string::npos) out.push_back(it->first);
  }
  return out;
}

void AudioLibrary::Register(const std::string& path, AudioClipPtr clip) {
  Loaded() = true;
  Registry()[path] = std::move(clip);
}

void AudioLibrary::Clear() {
  Registry().clear();
  Loaded() = false;
}

}  // namespace hh
