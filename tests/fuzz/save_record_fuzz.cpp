#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include "engine/storage/data_folder.h"
#include "engine/storage/record_serializer.h"
#include "fuzz/fuzz_targets.h"
#include "game/profile/pet_mod_data.h"
#include "game/profile/save_load_system.h"
#include "game/profile/user_data.h"

namespace hh::fuzz {
namespace {

// A record that reads must write back to the same record.
template <class T>
void RoundTrip(std::span<const std::uint8_t> bytes) {
  std::string error;
  std::optional<T> record = RecordSerializer::Deserialize<T>(bytes, &error);
  if (!record) {
    CheckOneLine(error);
    return;
  }
  std::optional<T> again = RecordSerializer::Deserialize<T>(RecordSerializer::Serialize(*record));
  if (!again || nlohmann::json(*again) != nlohmann::json(*record)) {
    std::fprintf(stderr, "a record read back differently\n");
    std::abort();
  }
}

}  // namespace

// The bytes as both save records, and as the file a start finds in the data folder: read, or
// set aside with a new record started.
int SaveRecord(const std::uint8_t* data, std::size_t size) {
  SetUp();
  const std::span<const std::uint8_t> bytes(data, size);
  RoundTrip<game::UserData>(bytes);
  RoundTrip<game::PetModData>(bytes);
  Scratch("data/UserData.voP", std::string(reinterpret_cast<const char*>(data), size));
  game::UserData user = game::SaveLoadSystem::LoadOrNew<game::UserData>("UserData", "");
  game::SaveLoadSystem::Save(user, "UserData", "");
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(DataFolder::Path(), ec))
    std::filesystem::remove(entry.path(), ec);
  return 0;
}

}  // namespace hh::fuzz
