/*
 * Keeps one map from names to shared, read-only pictures. Callers get shared pointers, so a
 * picture that is replaced or unregistered lives on while someone still holds it.
 */
#include "engine/render/picture_registry.h"

namespace hh {

std::map<std::string, std::shared_ptr<const Picture>>& PictureRegistry::Registry() {
  static std::map<std::string, std::shared_ptr<const Picture>> registry;
  return registry;
}

std::shared_ptr<const Picture> PictureRegistry::Register(const std::string& name, Picture picture) {
  // Moved rather than copied, so the picture keeps its id. Its own name() is left alone and may
  // differ from the key.
  auto shared = std::make_shared<const Picture>(std::move(picture));
  Registry()[name] = shared;
  return shared;
}

void PictureRegistry::Unregister(const std::string& name) {
  Registry().erase(name);
}

void PictureRegistry::Clear() {
  Registry().clear();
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
