#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace hh {

class Skeleton;

// How a key eases towards the next one.
enum class Curve { Linear, Stepped, Smooth };

struct RotateKey {
  float time = 0;
  float angle = 0;  // degrees added to the setup rotation
  Curve curve = Curve::Linear;
};
struct VectorKey {
  float time = 0;
  float x = 0, y = 0;  // translate: added to the setup position; scale: multiplies the setup scale
  Curve curve = Curve::Linear;
};
struct AttachmentKey {
  float time = 0;
  std::string name;  // empty empties the slot
};
struct ColorKey {
  float time = 0;
  glm::vec4 color{1.0f};
  Curve curve = Curve::Linear;
};

struct BoneTimeline {
  int bone = 0;
  std::vector<RotateKey> rotate;
  std::vector<VectorKey> translate;
  std::vector<VectorKey> scale;
};
struct SlotTimeline {
  int slot = 0;
  std::vector<AttachmentKey> attachment;
  std::vector<ColorKey> color;
};

// A user event keyed in an animation ("walk" on each footstep).
struct Event {
  std::string name;
  float time = 0;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

class Animation {
 public:
  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;
  std::vector<Event> events;  // sorted by time

  // Poses bones and slot colours at `time` (in 0..duration) over whatever pose they hold.
  void ApplyPose(Skeleton& skeleton, float time) const;
  // Sets the attachments keyed in (from, to]; with `inclusive`, in [from, to].
  void ApplyAttachments(Skeleton& skeleton, float from, float to, bool inclusive) const;
  // The attachments in effect at `time`, for a freshly started animation.
  void ApplyAttachmentsAt(Skeleton& skeleton, float time) const;
};

}  // namespace hh
