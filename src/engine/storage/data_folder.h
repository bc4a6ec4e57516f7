#pragma once

#include <filesystem>

namespace hh {

// The persistent data folder: preferences and save files live here.
// $XDG_DATA_HOME/hurryhome, else ~/.local/share/hurryhome, unless --data-dir chose another.
class DataFolder {
 public:
  // The folder, created when missing.
  static std::filesystem::path Path();
  // Uses `path` from now on (created when missing); an empty path goes back to the default.
  static void Set(const std::filesystem::path& path);
  // The default folder as the environment gives it.
  static std::filesystem::path Default();
  // Changes on every Set, so holders of open files can tell that the folder moved.
  static int Generation();
};

}  // namespace hh
