#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/resources.h"

namespace hh::game {

// What the drawing and the rope loaders share: a folder's Level<N>.json files become the templates
// "<Folder>/Level<N>", and a file that cannot be one is one message in the loader's problem list.
class LevelFolder {
 public:
  using AddFile = bool (*)(const std::string& file, const std::string& resourcePath,
                           std::vector<std::string>& problems);

  // Hands every Level<N>.json of levelsDir/folder to `add` with `problems` (N at most `maxDigits`
  // digits); a file named otherwise is one warning, kept in `problems`, and skipped. Returns how many `add` took.
  static int Register(const std::string& levelsDir, const std::string& folder,
                      std::vector<std::string>& problems, AddFile add, size_t maxDigits = std::string::npos);

  // Registers a level as read under `resourcePath`, built afresh on every load; a level that could
  // not be read (empty, with its `message`) is logged as an error, kept in `problems`, and its
  // template removed, so the game treats it as missing.
  template <class Data>
  static bool RegisterTemplate(std::optional<Data> read, const std::string& message,
                               const std::string& resourcePath, std::vector<std::string>& problems,
                               std::unique_ptr<Object> (*build)(std::shared_ptr<const Data>,
                                                                const std::string&)) {
    if (!read) {
      Refuse(message, resourcePath, problems);
      return false;
    }
    auto level = std::make_shared<const Data>(std::move(*read));
    Resources::Register(resourcePath, [level, resourcePath, build] { return build(level, resourcePath); });
    return true;
  }

 private:
  static void Refuse(const std::string& message, const std::string& resourcePath,
                     std::vector<std::string>& problems);
};

}  // namespace hh::game
