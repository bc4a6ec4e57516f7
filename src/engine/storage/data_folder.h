#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "engine/base/per_run.h"

namespace hh {

// The persistent data folder: preferences and save files live here.
// $XDG_DATA_HOME/hurryhome, else ~/.local/share/hurryhome, unless --data-dir chose another.
class DataFolder {
 public:
  // The folder, created when missing.
  static std::filesystem::path Path();
  // A scratch folder is thrown away after the run (a replay's copy of the player's data, the level
  // check's profile): its writes do not wait for the disk, which nobody will read after a cut.
  enum class Durability { Synced, Scratch };
  // Uses `path` from now on (created when missing); an empty path goes back to the default,
  // which is always synced.
  static void Set(const std::filesystem::path& path, Durability durability = Durability::Synced);
  // Whether a write at `file` must reach the disk before it counts: false only inside a scratch
  // folder.
  static bool Synced(const std::filesystem::path& file);
  // Where scratch folders go: in memory (/dev/shm) when the system offers it, since creating a
  // file there costs no disk work, else the temporary folder.
  static std::filesystem::path ScratchParent();
  // The default folder as the environment gives it.
  static std::filesystem::path Default();
  // Changes on every Set (never to a number used before, in any run), so holders of open files
  // can tell that the folder moved.
  static int Generation();

  // Each run starts at the default folder.
  struct State {
    std::filesystem::path override;
    std::filesystem::path scratch;  // the override, normalised, while it is a scratch folder
    int generation = 0;  // the last Set's; 0 until one
    std::set<std::string> said;  // the folder's trouble is worth one line a run, not one per asker
  };
};

}  // namespace hh
