#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/draw_list.h"
#include "engine/skeleton/skeleton_data.h"

namespace hh {

struct Bone {
  const BoneData* data = nullptr;
  int parent = -1;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  Affine2 world;  // bone units -> skeleton units, after UpdateWorldTransform

  void SetToSetupPose();
};

struct Slot {
  const SlotData* data = nullptr;
  int bone = 0;
  std::string attachmentName;  // empty: the slot shows nothing
  const Attachment* attachment = nullptr;
  glm::vec4 color{1.0f};

  const std::string& name() const { return data->name; }
};

// One posed instance of a rig. Every look-up by name that misses logs a warning naming the rig
// and the name and changes nothing: a typo in a catalogue must not take the game down.
class Skeleton {
 public:
  // A skeleton of no rig, for components that have none yet.
  Skeleton();
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }

  // Wears the named skin: slots showing an attachment switch to the new skin's one of the same
  // name. Unknown names warn and keep the current skin.
  bool SetSkin(const std::string& skinName);
  const Skin* skin() const { return skin_; }
  std::string skinName() const;

  void SetToSetupPose();
  void SetBonesToSetupPose();
  // Setup colours and setup attachments, looked up through the skin in use.
  void SetSlotsToSetupPose();

  // An empty attachment name empties the slot.
  bool SetAttachment(const std::string& slotName, const std::string& attachmentName);
  // Quiet variants for animations, whose names were checked when the rig was loaded.
  void SetAttachment(int slot, const std::string& attachmentName);
  const Attachment* GetAttachment(int slot, const std::string& attachmentName) const;

  Slot* FindSlot(const std::string& slotName);
  const Slot* FindSlot(const std::string& slotName) const;
  Bone* FindBone(const std::string& boneName);

  void UpdateWorldTransform();

  std::vector<Bone>& bones() { return bones_; }
  const std::vector<Bone>& bones() const { return bones_; }
  std::vector<Slot>& slots() { return slots_; }
  const std::vector<Slot>& slots() const { return slots_; }

 private:
  std::shared_ptr<const SkeletonData> data_;
  const Skin* skin_ = nullptr;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
};

}  // namespace hh
