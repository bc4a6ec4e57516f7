#pragma once

#include <memory>
#include <string>

#include "engine/skeleton/skeleton_data.h"

namespace hh {

// A rig as an asset the templates and catalogues point at: assets/rigs/<name>.json, read on
// first use and kept for the run. Assets are never freed, so plain pointers to them are safe.
class SkeletonDataAsset {
 public:
  static SkeletonDataAsset* Get(const std::string& name);
  // A rig made in code or read by a test, under its data's name (replacing one of that name).
  static SkeletonDataAsset* Add(std::shared_ptr<const SkeletonData> data);
  // Forgets loaded data, so the next use reads the files again.
  static void ReloadAll();

  const std::string& name() const { return name_; }
  // Never null: a rig that failed to load is an empty one (the error was logged once).
  std::shared_ptr<const SkeletonData> GetSkeletonData();

  explicit SkeletonDataAsset(std::string name) : name_(std::move(name)) {}

 private:
  std::string name_;
  std::shared_ptr<const SkeletonData> data_;
  bool fromFile_ = true;
};

}  // namespace hh
