#include "game/gameplay/draw/level_folder.h"

#include <filesystem>

#include "engine/base/log.h"

namespace hh::game {

namespace fs = std::filesystem;

int LevelFolder::Register(const std::string& levelsDir, const std::string& folder,
                          std::vector<std::string>& problems, AddFile add, size_t maxDigits) {
  int good = 0;
  std::error_code ec;
  const fs::path dir = fs::path(levelsDir) / folder;
  if (!fs::is_directory(dir, ec)) return 0;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const fs::path& p = entry.path();
    if (p.extension() != ".json") continue;
    const std::string stem = p.stem().string();
    if (stem.rfind("Level", 0) != 0 || stem.size() == 5 || stem.size() - 5 > maxDigits ||
        stem.find_first_not_of("0123456789", 5) != std::string::npos) {
      problems.push_back("Level: " + p.string() + ": not named Level<N>.json, so no level number; skipped");
      Debug::LogWarning(problems.back());
      continue;
    }
    good += add(p.string(), folder + "/" + stem, problems) ? 1 : 0;
  }
  return good;
}

void LevelFolder::Refuse(const std::string& message, const std::string& resourcePath,
                         std::vector<std::string>& problems) {
  Debug::LogError(message);
  problems.push_back(message);
  Resources::Unregister(resourcePath);
}

}  // namespace hh::game
