#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/skeleton/animation.h"

namespace hh {

class Picture;

struct BoneData {
  std::string name;
  int parent = -1;  // always an earlier bone, so one pass in order poses the tree
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  // rotation in degrees
};

struct SlotData {
  std::string name;
  int bone = 0;
  std::string attachmentName;  // shown at the setup pose; empty shows nothing
  glm::vec4 color{1.0f};
};

// What a slot shows: a registered picture by name or shapes of its own, placed on the bone.
struct Attachment {
  std::string name;
  std::string picture;                    // a PictureRegistry name, or empty
  std::shared_ptr<const Picture> shapes;  // inline shapes, or null
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

// A look: attachments by (slot, name). Slots and animations ask for a name; the skin in use
// answers first, then the default skin.
class Skin {
 public:
  explicit Skin(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  void SetAttachment(int slot, const std::string& name, Attachment attachment);
  const Attachment* GetAttachment(int slot, const std::string& name) const;
  const std::map<std::pair<int, std::string>, Attachment>& attachments() const { return attachments_; }

 private:
  std::string name_;
  std::map<std::pair<int, std::string>, Attachment> attachments_;
};

// One rig as loaded from assets/rigs: read-only and shared by every skeleton made from it.
class SkeletonData {
 public:
  std::string name;
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;  // in draw order, back to front
  std::vector<Skin> skins;      // the one named "default" is always asked last
  std::vector<Animation> animations;

  int FindBone(const std::string& name) const;
  int FindSlot(const std::string& name) const;
  const Skin* FindSkin(const std::string& name) const;
  const Skin* defaultSkin() const { return FindSkin("default"); }
  const Animation* FindAnimation(const std::string& name) const;
};

}  // namespace hh
