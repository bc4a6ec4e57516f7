/*
 * Finds the parts of a rig by name, with attachments keyed by slot index and name together.
 */
#include "engine/skeleton/skeleton_data.h"

namespace hh {

// Setting the same slot and name again replaces the earlier attachment.
void Skin::SetAttachment(int slot, const std::string& name, Attachment attachment) {
  attachments_[{slot, name}] = std::move(attachment);
}

const Attachment* Skin::GetAttachment(int slot, const std::string& name) const {
  auto it = attachments_.find({slot, name});
  return it == attachments_.end() ? nullptr : &it->second;
}

// The first match wins if names repeat, and -1 means none.
int SkeletonData::FindBone(const std::string& boneName) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == boneName) return int(i);
  return -1;
}

int SkeletonData::FindSlot(const std::string& slotName) const {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == slotName) return int(i);
  return -1;
}

const Skin* SkeletonData::FindSkin(const std::string& skinName) const {
  for (auto& s : skins)
    if (s.name() == skinName) return &s;
  return nullptr;
}

// The pointer refers to an element of animations, so it lasts only while that vector is unchanged.
const Animation* SkeletonData::FindAnimation(const std::string& animationName) const {
  for (auto& a : animations)
    if (a.name == animationName) return &a;
  return nullptr;
}

}  // namespace hh
