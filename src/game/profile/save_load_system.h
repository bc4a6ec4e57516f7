#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/record_serializer.h"

namespace hh::game {

// Whole records as files in the data folder: <data>/[<folder>/]<key>.voP, text as .txt.
// Every write replaces its file atomically, so a crash leaves the old record or the new one.
class SaveLoadSystem {
 public:
  static std::filesystem::path PathOf(std::string_view key, std::string_view folder,
                                      std::string_view extension = ".voP");

  static bool HasKey(std::string_view key, std::string_view folder);

  // False, with the reason logged, when the file could not be written; the old file then
  // stays as it was.
  template <class T>
  static bool Save(const T& data, std::string_view key, std::string_view folder) {
    return SaveBytes(RecordSerializer::Serialize(data), key, folder);
  }

  // nullopt (logged) when there is no such file. A file that cannot be read as a T is moved
  // aside to "<key>.voP.corrupt" for the player to keep, and a new T is handed back.
  template <class T>
  static std::optional<T> Load(std::string_view key, std::string_view folder) {
    std::string error;
    std::optional<std::vector<std::uint8_t>> bytes = LoadBytes(key, folder, &error);
    if (!bytes && error.empty()) return std::nullopt;
    if (bytes)
      if (std::optional<T> record = RecordSerializer::Deserialize<T>(*bytes, &error)) return record;
    SetAside(key, folder, error);
    return T{};
  }

  // What the game manager does at its creation: the stored record, else a new one (not
  // written until its first change).
  template <class T>
  static T LoadOrNew(std::string_view key, std::string_view folder) {
    if (HasKey(key, folder))
      if (std::optional<T> record = Load<T>(key, folder)) return std::move(*record);
    return T{};
  }

  static void Delete(std::string_view key, std::string_view folder);
  // Empties the data folder (files, then sub-folders) and the preference store.
  static void Clear();

  static bool SaveText(std::string_view data, std::string_view key, std::string_view folder);
  static std::optional<std::string> LoadText(std::string_view key, std::string_view folder);

 private:
  static bool SaveBytes(std::span<const std::uint8_t> bytes, std::string_view key, std::string_view folder);
  // nullopt with `error` empty when the file is missing, set when it could not be read.
  static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view key, std::string_view folder,
                                                            std::string* error);
  static void SetAside(std::string_view key, std::string_view folder, const std::string& why);
};

}  // namespace hh::game
