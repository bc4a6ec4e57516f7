#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace hh {

// Whole-file reads and replaces. A replace goes through a temporary file that is flushed to
// disk and renamed over the old one, then the folder is flushed too, so a crash at any moment
// leaves either the old content or the new, never a torn file.
class AtomicFile {
 public:
  // False with `error` set when the new content could not be put in place; the old file is
  // then untouched.
  static bool Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                    std::string* error = nullptr);
  static bool Write(const std::filesystem::path& path, std::string_view text, std::string* error = nullptr);
  // nullopt with `error` set when the file cannot be read.
  static std::optional<std::vector<std::uint8_t>> Read(const std::filesystem::path& path,
                                                       std::string* error = nullptr);
};

}  // namespace hh
