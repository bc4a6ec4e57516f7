#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/picture.h"

namespace hh {

// Pictures by name ("Character/Head", "UI/Coin"), registered at start by the art builders and
// looked up by sprites each frame. Registering a name again replaces the picture; sprites pick up
// the new one on their next frame.
class PictureRegistry {
 public:
  static std::shared_ptr<const Picture> Register(const std::string& name, Picture picture);
  static void Unregister(const std::string& name);
  static void Clear();
  // nullptr when nothing is registered under the name.
  static std::shared_ptr<const Picture> Find(const std::string& name);
  static bool Has(const std::string& name) { return Find(name) != nullptr; }
  static std::vector<std::string> Names();  // sorted
  // Changes whenever a name is registered or let go.
  static uint64_t Generation();

 private:
  static std::map<std::string, std::shared_ptr<const Picture>>& Registry();
  static std::atomic<uint64_t>& Changes();
};

// One name's picture for a drawer that asks every frame: looked up again only when the name or
// the registry changed, so a still screen's frame walks no map of strings.
class PictureRef {
 public:
  const std::shared_ptr<const Picture>& Get(const std::string& name) {
    const uint64_t now = PictureRegistry::Generation();
    if (now != generation_ || name != name_) {
      picture_ = PictureRegistry::Find(name);
      name_ = name;
      generation_ = now;
    }
    return picture_;
  }

 private:
  std::string name_;
  uint64_t generation_ = 0;  // never looked up
  std::shared_ptr<const Picture> picture_;
};

}  // namespace hh
