/*
 * Keeps one table, shared by the whole process, from resource path to builder, and turns its
 * entries into objects in a world. Register, Unregister and Clear first call Remember, which saves
 * the old builder for the innermost open run, and then move the generation counts on. EndRun plays
 * those saved builders back and touches the same folders. Instantiate asks a builder for a
 * detached tree and hands it to a World, which takes ownership and wakes it.
 */
#include "engine/scene/resources.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/scene/world.h"

namespace hh {
namespace {
std::string g_assetsDir;
}

std::map<std::string, std::unique_ptr<Template>>& Resources::Registry() {
  static std::map<std::string, std::unique_ptr<Template>> registry;
  return registry;
}

void Resources::Touch(const std::string& path) {
  ++generation_;
  const size_t slash = path.rfind('/');
  // "Level/Level3" moves the count of "Level"; a path without a slash counts under the empty
  // folder name.
  folderGenerations_[slash == std::string::npos ? std::string() : path.substr(0, slash)] = generation_;
}

unsigned long Resources::generation(const std::string& folder) {
  auto it = folderGenerations_.find(folder);
  // Clear raises cleared_ and leaves the folder entries alone, so the larger of the two is the
  // folder's last change.
  return std::max(cleared_, it == folderGenerations_.end() ? 0ul : it->second);
}

void Resources::Remember(const std::string& path) {
  if (Saved().empty()) return;
  Undo& undo = Saved().back();
  // Only a run's first change to a path is saved. Saving a second one would replace the builder
  // from before the run with one of the run's own.
  if (undo.count(path)) return;
  auto it = Registry().find(path);
  undo.emplace(path, it == Registry().end() ? std::nullopt : std::optional<Builder>(it->second->build));
}

void Resources::Register(const std::string& path, std::function<std::unique_ptr<Object>()> build) {
  // Must come before the slot is looked up: operator[] adds an entry for a free path, and Remember
  // could no longer tell that it was free.
  Remember(path);
  Touch(path);
  auto& slot = Registry()[path];
  if (!slot) slot = std::make_unique<Template>();
  // Re-registering keeps the same Template so pooled copies stay keyed correctly.
  slot->path = path;
  slot->build = std::move(build);
}

void Resources::Unregister(const std::string& path) {
  Remember(path);
  Touch(path);
  Registry().erase(path);
}
void Resources::Clear() {
  for (const auto& [path, slot] : Registry()) Remember(path);
  cleared_ = ++generation_;
  Registry().clear();
}

std::vector<Resources::Undo>& Resources::Saved() {
  static std::vector<Undo> saved;
  return saved;
}

// A run's changes are undone one path at a time, so a run that registers a level or two costs
// those, not a copy of every template; and only their folders' counts go stale.
void Resources::BeginRun() {
  Saved().emplace_back();
}

void Resources::EndRun() {
  if (Saved().empty()) return;
  Undo undo = std::move(Saved().back());
  Saved().pop_back();
  auto& registry = Registry();
  for (auto& [path, build] : undo) {
    Touch(path);
    if (!build) {
      registry.erase(path);
      continue;
    }
    // A path erased during the run gets a new Template at a new address; one that was only
    // re-registered keeps its own.
    auto& slot = registry[path];
    if (!slot) slot = std::make_unique<Template>();
    slot->path = path;
    slot->build = std::move(*build);
  }
}

const Template* Resources::Load(const std::string& path) {
  auto it = Registry().find(path);
  return it == Registry().end() ? nullptr : it->second.get();
}

std::vector<std::string> Resources::List(const std::string& folder) {
  const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  std::vector<std::string> out;
  // The map is sorted, so the paths sharing the prefix lie side by side and the first mismatch
  // ends the scan.
  for (auto it = Registry().lower_bound(prefix); it != Registry().end(); ++it) {
    if (it->first.compare(0, prefix.size(), prefix) != 0) break;
    if (it->first.find('/', prefix.size()) == std::string::npos) out.push_back(it->first);
  }
  std::sort(out.begin(), out.end(), NaturalLess);
  return out;
}

std::string Resources::AssetsDir() {
  if (!g_assetsDir.empty()) return g_assetsDir;
  if (const char* env = std::getenv("HH_ASSETS"); env && *env) return env;
  return HH_ASSETS_DIR;
}

void Resources::SetAssetsDir(std::string dir) {
  g_assetsDir = std::move(dir);
}

Object* Instantiate(const Template* source, Object* parent) {
  if (!source || !source->build) return nullptr;
  auto tree = source->build();
  if (!tree) return nullptr;
  World& world = parent && parent->world() ? *parent->world() : World::Current();
  return world.Adopt(std::move(tree), parent);
}

Object* Instantiate(const Template* source, glm::vec3 position, Object* parent) {
  if (!source || !source->build) return nullptr;
  auto tree = source->build();
  if (!tree) return nullptr;
  // Set while the tree is still detached, so hooks run by Adopt already see the final place. The
  // tree has no parent yet, hence the conversion into the future parent's space.
  tree->SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
  World& world = parent && parent->world() ? *parent->world() : World::Current();
  return world.Adopt(std::move(tree), parent);
}

// Digit runs compare as numbers and other characters one by one. Leading zeros do not count, so
// "Level02" and "Level2" rank as equal.
bool NaturalLess(const std::string& a, const std::string& b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (std::isdigit((unsigned char)a[i]) && std::isdigit((unsigned char)b[j])) {
      size_t ie = i, je = j;
      while (ie < a.size() && std::isdigit((unsigned char)a[ie])) ++ie;
      while (je < b.size() && std::isdigit((unsigned char)b[je])) ++je;
      const unsigned long long na = std::strtoull(a.substr(i, ie - i).c_str(), nullptr, 10);
      const unsigned long long nb = std::strtoull(b.substr(j, je - j).c_str(), nullptr, 10);
      if (na != nb) return na < nb;
      i = ie;
      j = je;
    } else {
      if (a[i] != b[j]) return a[i] < b[j];
      ++i;
      ++j;
    }
  }
  // One name is used up: the one with less left comes first, so "Level" sorts before "Level2".
  return a.size() - i < b.size() - j;
}

}  // namespace hh
