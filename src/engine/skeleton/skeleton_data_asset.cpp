/*
 * Keeps one asset per rig name for the whole process and fills it when GetSkeletonData first needs
 * the data. Add and ReloadAll change the data inside an existing asset, so pointers handed out by
 * Get stay valid.
 */
#include "engine/skeleton/skeleton_data_asset.h"

#include <map>

#include "engine/scene/resources.h"
#include "engine/skeleton/skeleton_json.h"

namespace hh {
namespace {

std::map<std::string, std::unique_ptr<SkeletonDataAsset>>& Assets() {
  static std::map<std::string, std::unique_ptr<SkeletonDataAsset>> assets;
  return assets;
}

}  // namespace

SkeletonDataAsset* SkeletonDataAsset::Get(const std::string& name) {
  auto& slot = Assets()[name];
  if (!slot) slot = std::make_unique<SkeletonDataAsset>(name);
  return slot.get();
}

SkeletonDataAsset* SkeletonDataAsset::Add(std::shared_ptr<const SkeletonData> data) {
  SkeletonDataAsset* asset = Get(data->name);
  asset->data_ = std::move(data);
  // Keeps ReloadAll from dropping data that was handed in here.
  asset->fromFile_ = false;
  return asset;
}

void SkeletonDataAsset::ReloadAll() {
  for (auto& [name, asset] : Assets())
    if (asset->fromFile_) asset->data_.reset();
}

std::shared_ptr<const SkeletonData> SkeletonDataAsset::GetSkeletonData() {
  if (!data_) {
    data_ = SkeletonJson::ReadFile(Resources::AssetsDir() + "/rigs/" + name_ + ".json");
    if (!data_) {
      // The empty rig is stored like a loaded one, so a bad file is not read again until ReloadAll
      // drops it.
      auto empty = std::make_shared<SkeletonData>();
      empty->name = name_;
      empty->bones.push_back(BoneData{"root"});
      empty->skins.emplace_back("default");
      data_ = std::move(empty);
    }
  }
  return data_;
}

}  // namespace hh
