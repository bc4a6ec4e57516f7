/*
 * Keeps one process-wide map from name to shared picture, with a counter that moves when the map
 * is changed. Register, Unregister and Clear alter the map first and bump the counter afterwards;
 * PictureRef compares that counter to decide whether the picture it holds still stands.
 */
#include "engine/render/picture_registry.h"

namespace hh {

std::map<std::string, std::shared_ptr<const Picture>>& PictureRegistry::Registry() {
  static std::map<std::string, std::shared_ptr<const Picture>> registry;
  return registry;
}

std::atomic<uint64_t>& PictureRegistry::Changes() {
  // Starts at 1 so that a fresh PictureRef, whose generation is 0, looks its name up on first use.
  static std::atomic<uint64_t> changes{1};
  return changes;
}

uint64_t PictureRegistry::Generation() {
  return Changes().load(std::memory_order_relaxed);
}

std::shared_ptr<const Picture> PictureRegistry::Register(const std::string& name, Picture picture) {
  auto shared = std::make_shared<const Picture>(std::move(picture));
  Registry()[name] = shared;
  ++Changes();
  return shared;
}

void PictureRegistry::Unregister(const std::string& name) {
  Registry().erase(name);
  ++Changes();
}

void PictureRegistry::Clear() {
  Registry().clear();
  ++Changes();
}

std::shared_ptr<const Picture> PictureRegistry::Find(const std::string& name) {
  auto& r = Registry();
  auto it = r.find(name);
  return it == r.end() ? nullptr : it->second;
}

std::vector<std::string> PictureRegistry::Names() {
  std::vector<std::string> out;
  for (auto& [name, _] : Registry()) out.push_back(name);
  return out;
}

}  // namespace hh
