#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hh::game {

// A list of 32-bit integers kept in one string preference: Base64 of a type byte (1, Int32)
// followed by each element as 4 little-endian bytes.
std::string EncodeIntList(const std::vector<int>& list);
// An empty list, with the error logged, when `value` is not such a block. `key` names it in the log.
std::vector<int> DecodeIntList(std::string_view key, std::string_view value);

// An absent key reads as an empty list.
std::vector<int> GetIntList(std::string_view key);
void SetIntList(std::string_view key, const std::vector<int>& list);

}  // namespace hh::game
