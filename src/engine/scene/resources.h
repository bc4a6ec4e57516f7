#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/object.h"

namespace hh {

// A template registered under a resource path ("Level/Level3", "UI/WinMenu"). Its builder
// makes a fresh detached tree each time; the template's address is its identity, which the
// object pool keys on.
struct Template {
  std::string path;
  std::function<std::unique_ptr<Object>()> build;
};

class Resources {
 public:
  static void Register(const std::string& path, std::function<std::unique_ptr<Object>()> build);
  static void Unregister(const std::string& path);
  static void Clear();
  // What a run registers is its own: BeginRun remembers the registry and EndRun puts it back, so
  // a template one test stubs, replaces or removes never reaches the next. What the program
  // registers before its first run stays for every run.
  static void BeginRun();
  static void EndRun();
  // nullptr when nothing is registered under the path.
  static const Template* Load(const std::string& path);
  // Paths of the templates directly in a folder ("Level" -> "Level/Level1", ...), sorted
  // naturally so "Level10" comes after "Level9".
  static std::vector<std::string> List(const std::string& folder);
  // Moves on whenever a template is registered or removed: what is worked out from the templates
  // can be kept until it does.
  static unsigned long generation() { return generation_; }
  // The same for the templates directly in one folder: a level registered from a file elsewhere
  // leaves the counts of the level folders as they were.
  static unsigned long generation(const std::string& folder);

  // Where data files live: assets/ of the source tree unless HH_ASSETS or SetAssetsDir says.
  static std::string AssetsDir();
  static void SetAssetsDir(std::string dir);

 private:
  static std::map<std::string, std::unique_ptr<Template>>& Registry();
  static void Touch(const std::string& path);
  // What a run changed, kept to be undone: each path's builder from before the run's first
  // change to it (none: the path was free).
  using Builder = std::function<std::unique_ptr<Object>()>;
  using Undo = std::map<std::string, std::optional<Builder>>;
  static std::vector<Undo>& Saved();
  static void Remember(const std::string& path);
  static inline unsigned long generation_ = 0;
  static inline unsigned long cleared_ = 0;
  static inline std::map<std::string, unsigned long> folderGenerations_;
};

// Builds a copy of the template in the current world, under `parent` or as a root. The copy
// keeps the template's active state. nullptr for a null template.
Object* Instantiate(const Template* source, Object* parent = nullptr);
Object* Instantiate(const Template* source, glm::vec3 position, Object* parent = nullptr);

// Natural order of names with numbers: "Level2" < "Level10".
bool NaturalLess(const std::string& a, const std::string& b);

}  // namespace hh
