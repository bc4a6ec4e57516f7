#pragma once

#include <filesystem>
#include <string_view>

namespace hh {

// Where a bad file is set aside: `file` + `suffix` ("preferences.db.broken", "UserData.voP.corrupt"),
// or with ".1", ".2", ... after it when older copies are kept there already.
std::filesystem::path AsideName(const std::filesystem::path& file, std::string_view suffix);

}  // namespace hh
