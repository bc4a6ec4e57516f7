#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/per_run.h"
#include "engine/storage/preference_store.h"

namespace hh {

// The preference store as the game code calls it. The store is the file "preferences.db" in the
// data folder, opened on first use and reopened when the data folder changes.
class PlayerPrefs {
 public:
  static int GetInt(std::string_view key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
  static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
    return Store().GetFloat(key, defaultValue);
  }
  static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
    return Store().GetString(key, defaultValue);
  }
  static bool HasKey(std::string_view key) { return Store().HasKey(key); }
  static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
  static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
  static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
  static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
  static void DeleteAll() { Store().DeleteAll(); }
  static void Save() { Store().Save(); }

  static PreferenceStore& Store();
  // Closes the store; the next call opens it again from the data folder.
  static void Close();

  static constexpr const char* kFileName = "preferences.db";

  // Each run opens its own and closes it when it ends.
  struct State {
    std::unique_ptr<PreferenceStore> store;
    int generation = -1;  // the data folder's when the store opened
  };
};

}  // namespace hh
