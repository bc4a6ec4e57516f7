/*
 * Probes the disk for a free name beside a bad file and returns it, without creating or moving
 * anything.
 */
#include "engine/storage/aside_name.h"

#include <string>

namespace hh {

std::filesystem::path AsideName(const std::filesystem::path& file, std::string_view suffix) {
  const std::string base = file.string() + std::string(suffix);
  std::filesystem::path aside = base;
  std::error_code ec;
  for (int n = 1; std::filesystem::exists(aside, ec); ++n) aside = base + "." + std::to_string(n);
  return aside;
}

}  // namespace hh
