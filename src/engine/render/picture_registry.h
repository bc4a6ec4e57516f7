#pragma once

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

 private:
  static std::map<std::string, std::shared_ptr<const Picture>>& Registry();
};

}  // namespace hh
