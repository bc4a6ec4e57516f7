/*
 * Holds one ordered list of layer names and turns a name into its place by searching it. Set can
 * shift those places, so an index is valid only until the next Set.
 */
#include "engine/render/sorting_layers.h"

#include <algorithm>
#include <set>

#include "engine/base/log.h"

namespace hh {

std::vector<std::string>& SortingLayers::List() {
  static std::vector<std::string> list{"Background", "Default", "Foreground", "Effect", "UI"};
  return list;
}

void SortingLayers::Set(std::vector<std::string> names) {
  // IndexOf's fallback relies on this entry being there.
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  List() = std::move(names);
}

const std::vector<std::string>& SortingLayers::Names() {
  return List();
}

int SortingLayers::IndexOf(const std::string& name) {
  const auto& list = List();
  if (auto it = std::find(list.begin(), list.end(), name); it != list.end()) return int(it - list.begin());
  // Lasts for the whole run: a name already reported stays quiet even after Set.
  static std::set<std::string> warned;
  if (warned.insert(name).second)
    Debug::LogWarning("Render: unknown sorting layer \"" + name + "\", drawn as Default");
  return int(std::find(list.begin(), list.end(), "Default") - list.begin());
}

}  // namespace hh
