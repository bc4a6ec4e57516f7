#include "engine/storage/data_folder.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <system_error>

#include "engine/base/log.h"

namespace hh {
namespace {
std::filesystem::path g_override;
std::filesystem::path g_scratch;  // the override, normalised, while it is a scratch folder
int g_generation = 0;

// Everything asks for the folder; its trouble is worth one line, not one per asker.
void SayOnce(const std::string& message, bool error) {
  static std::set<std::string> said;
  if (!said.insert(message).second) return;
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

std::filesystem::path DataFolder::Path() {
  std::filesystem::path path = g_override.empty() ? Default() : g_override;
  if (g_override.empty() && !XdgUsable() && !HomeUsable())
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
  g_override = path.empty() ? path : std::filesystem::absolute(path);
  g_scratch.clear();
  if (!g_override.empty() && durability == Durability::Scratch) {
    g_scratch = g_override.lexically_normal();
    if (!g_scratch.has_filename()) g_scratch = g_scratch.parent_path();
  }
  ++g_generation;
  if (!g_override.empty()) Path();
}

bool DataFolder::Synced(const std::filesystem::path& file) {
  if (g_scratch.empty()) return true;
  const std::filesystem::path absolute = std::filesystem::absolute(file).lexically_normal();
  return std::mismatch(g_scratch.begin(), g_scratch.end(), absolute.begin(), absolute.end()).first != g_scratch.end();
}

std::filesystem::path DataFolder::ScratchParent() {
  std::error_code ec;
  if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK | X_OK) == 0) return "/dev/shm";
  return std::filesystem::temp_directory_path(ec);
}

int DataFolder::Generation() {
  return g_generation;
}

}  // namespace hh
