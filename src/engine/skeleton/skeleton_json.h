#pragma once

#include <memory>
#include <string>

#include "engine/skeleton/skeleton_data.h"

namespace hh {

// Reads rigs written as JSON (docs/art.md describes the format). A bad rig is refused whole,
// with one error naming the file, the place in it and what is wrong.
class SkeletonJson {
 public:
  // `name` is the rig's name in messages and warnings (the file's stem for rig files).
  static std::shared_ptr<SkeletonData> Read(const std::string& text, const std::string& name,
                                            const std::string& source, std::string* error = nullptr);
  static std::shared_ptr<SkeletonData> ReadFile(const std::string& path, std::string* error = nullptr);
};

}  // namespace hh
