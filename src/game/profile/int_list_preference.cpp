/*
 * Converts integer lists to and from the text stored in PlayerPrefs. Reading never fails
 * outwardly: bad data is logged and becomes an empty list, so callers cannot tell it from a stored
 * empty one.
 */
#include "game/profile/int_list_preference.h"

#include <cstdint>

#include "engine/base/log.h"
#include "engine/storage/base64.h"
#include "engine/storage/player_prefs.h"

namespace hh::game {
namespace {
constexpr std::uint8_t kInt32 = 1;

std::vector<int> Corrupt(std::string_view key) {
  Debug::LogError("Corrupt preference file for " + std::string(key));
  return {};
}
}  // namespace

std::string EncodeIntList(const std::vector<int>& list) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(1 + list.size() * 4);
  bytes.push_back(kInt32);
  // Going through unsigned keeps the shifts free of sign effects: 258 becomes the bytes 2, 1, 0,
  // 0, and -1 becomes four bytes of 255.
  for (int v : list) {
    auto u = static_cast<std::uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(std::uint8_t(u >> shift));
  }
  return Base64Encode(bytes);
}

std::vector<int> DecodeIntList(std::string_view key, std::string_view value) {
  // A valid block has 1 + 4n bytes, so a lone type byte is a proper empty list, while 4 or 6 bytes
  // are rejected.
  auto bytes = Base64Decode(value);
  // Text that is not Base64 at all is as corrupt as a block of the wrong length.
  if (!bytes || bytes->empty() || (bytes->size() - 1) % 4 != 0) return Corrupt(key);
  if ((*bytes)[0] != kInt32) {
    Debug::LogError(std::string(key) + " is not a " + "Int32" + " array");
    return {};
  }
  std::vector<int> list;
  list.reserve((bytes->size() - 1) / 4);
  for (size_t i = 1; i < bytes->size(); i += 4) {
    std::uint32_t u = 0;
    for (int k = 0; k < 4; ++k) u |= std::uint32_t((*bytes)[i + k]) << (8 * k);
    list.push_back(static_cast<int>(u));
  }
  return list;
}

std::vector<int> GetIntList(std::string_view key) {
  // Returns before decoding, so a key that was never written logs no error.
  if (!PlayerPrefs::HasKey(key)) return {};
  return DecodeIntList(key, PlayerPrefs::GetString(key));
}

void SetIntList(std::string_view key, const std::vector<int>& list) {
  PlayerPrefs::SetString(key, EncodeIntList(list));
  PlayerPrefs::Save();  // what was bought or unlocked survives a power cut
}

}  // namespace hh::game
