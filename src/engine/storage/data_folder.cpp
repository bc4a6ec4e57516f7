#include "engine/storage/data_folder.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/base/log.h"

namespace hh {
namespace {
std::filesystem::path g_override;
int g_generation = 0;
}  // namespace

std::filesystem::path DataFolder::Default() {
  // XDG says a relative value is invalid and must be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
    return std::filesystem::path(xdg) / "hurryhome";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "hurryhome";
  return std::filesystem::current_path() / "hurryhome-data";
}

std::filesystem::path DataFolder::Path() {
  std::filesystem::path path = g_override.empty() ? Default() : g_override;
  std::error_code ec;
  if (!std::filesystem::is_directory(path, ec)) {
    std::filesystem::create_directories(path, ec);
    if (ec) Debug::LogError("Storage: cannot create the data folder " + path.string() + ": " + ec.message());
  }
  return path;
}

void DataFolder::Set(const std::filesystem::path& path) {
  g_override = path.empty() ? path : std::filesystem::absolute(path);
  ++g_generation;
  if (!g_override.empty()) Path();
}

int DataFolder::Generation() {
  return g_generation;
}

}  // namespace hh
