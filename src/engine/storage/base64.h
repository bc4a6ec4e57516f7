#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hh {

// Standard Base64 of RFC 4648: the + and / alphabet, padded with =.
std::string Base64Encode(std::span<const std::uint8_t> bytes);
// nullopt when `text` is not padded standard Base64 (wrong length, stray character, bits left
// over in the last group).
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace hh
