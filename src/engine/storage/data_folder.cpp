/*
 * Picks the folder for persistent data and tells writers whether they must wait for the disk
 * there. Set stores an override and, for a scratch folder, a normalised copy that Synced compares
 * paths with; Path falls back to Default without an override. The state is kept per run, while the
 * generation counter is shared by all runs.
 */
#include "engine/storage/data_folder.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <set>
#include <string>
#include <system_error>

#include "engine/base/log.h"

namespace hh {
namespace {
// Over every run, so a holder that outlives a run never takes another run's folder for its own.
std::atomic<int> g_lastGeneration{0};

DataFolder::State& S() {
  return PerRun<DataFolder::State>::get();
}

// Everything asks for the folder; its trouble is worth one line, not one per asker.
void SayOnce(const std::string& message, bool error) {
  if (!S().said.insert(message).second) return;
  error ? Debug::LogError(message) : Debug::LogWarning(message);
}

bool XdgUsable() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  return xdg && *xdg == '/';
}

bool HomeUsable() {
  const char* home = std::getenv("HOME");
  return home && *home;
}
}  // namespace

std::filesystem::path DataFolder::Default() {
  // XDG says a relative value is invalid and must be ignored.
  if (XdgUsable()) return std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "hurryhome";
  if (HomeUsable()) return std::filesystem::path(std::getenv("HOME")) / ".local" / "share" / "hurryhome";
  std::error_code ec;
  return std::filesystem::current_path(ec) / "hurryhome-data";
}

// The path is returned even when the folder cannot be made, so callers must expect their own file
// calls to fail then.
std::filesystem::path DataFolder::Path() {
  const std::filesystem::path& override = S().override;
  std::filesystem::path path = override.empty() ? Default() : override;
  if (override.empty() && !XdgUsable() && !HomeUsable())
    SayOnce("Storage: neither XDG_DATA_HOME nor HOME is set, so the game's data goes to " + path.string(),
            false);
  std::error_code ec;
  if (!std::filesystem::is_directory(path, ec)) {
    std::filesystem::create_directories(path, ec);
    if (ec) SayOnce("Storage: cannot create the data folder " + path.string() + ": " + ec.message(), true);
  }
  return path;
}

void DataFolder::Set(const std::filesystem::path& path, Durability durability) {
  State& s = S();
  // Made absolute now, so a later change of the working directory does not move the data.
  s.override = path.empty() ? path : std::filesystem::absolute(path);
  s.scratch.clear();
  if (!s.override.empty() && durability == Durability::Scratch) {
    s.scratch = s.override.lexically_normal();
    // A trailing slash leaves an empty last component that files inside would not match; "/tmp/x/"
    // becomes "/tmp/x".
    if (!s.scratch.has_filename()) s.scratch = s.scratch.parent_path();
  }
  s.generation = ++g_lastGeneration;
  if (!s.override.empty()) Path();
}

bool DataFolder::Synced(const std::filesystem::path& file) {
  const std::filesystem::path& scratch = S().scratch;
  if (scratch.empty()) return true;
  const std::filesystem::path absolute = std::filesystem::absolute(file).lexically_normal();
  // Compared component by component: with the scratch folder "/tmp/x", "/tmp/x/a" is inside and
  // "/tmp/xy/a" is not, though it shares the text prefix.
  return std::mismatch(scratch.begin(), scratch.end(), absolute.begin(), absolute.end()).first != scratch.end();
}

std::filesystem::path DataFolder::ScratchParent() {
  std::error_code ec;
  // Creating a file in a folder takes both write and search permission.
  if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK | X_OK) == 0) return "/dev/shm";
  return std::filesystem::temp_directory_path(ec);
}

int DataFolder::Generation() {
  return S().generation;
}

}  // namespace hh
