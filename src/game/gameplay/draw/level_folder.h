#pragma once

#include <functional>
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
  // Registers one level already read (or reports why it cannot be one), on the registering thread.
  using Registrar = std::function<bool(std::vector<std::string>& problems)>;
  // Reads and checks one file, on any thread: it touches nothing shared and logs nothing.
  using ReadFile = Registrar (*)(const std::string& file, const std::string& resourcePath);

  // Reads every Level<N>.json of levelsDir/folder with `read` (N at most `maxDigits` digits) and
  // registers each with `problems`; a file named otherwise is one warning, kept in `problems`, and
  // skipped. The files are read on several threads, then registered and reported in the folder's
  // order, as if read one by one. Returns how many became levels.
  static int Register(const std::string& levelsDir, const std::string& folder,
                      std::vector<std::string>& problems, ReadFile read,
                      size_t maxDigits = std::string::npos);

  // `read`'s answer for one file, kept until it is registered as RegisterTemplate does.
  template <class Data>
  static Registrar Read(std::optional<Data> (*read)(const std::string& file, std::string& message),
                        const std::string& file, const std::string& resourcePath,
                        std::unique_ptr<Object> (*build)(std::shared_ptr<const Data>, const std::string&)) {
    auto message = std::make_shared<std::string>();
    auto level = std::make_shared<std::optional<Data>>(read(file, *message));
    return [level, message, resourcePath, build](std::vector<std::string>& problems) {
      return RegisterTemplate(std::move(*level), *message, resourcePath, problems, build);
    };
  }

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
