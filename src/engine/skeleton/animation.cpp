/*
 * Samples keyframe timelines and writes the results into a skeleton. ApplyPose sets bones and slot
 * colours for one moment, blending between keys. Attachments switch at keys instead of blending,
 * so they are applied apart, either for a range of time or for a single moment. Key lookups need
 * the keys sorted by time.
 */
#include "engine/skeleton/animation.h"

#include <algorithm>

#include "engine/skeleton/skeleton.h"

namespace hh {
namespace {

// Index of the last key at or before `time`, or -1 before the first key.
template <class Key>
int KeyAt(const std::vector<Key>& keys, float time) {
  // upper_bound finds the first key later than `time`, so the one before it is wanted. With keys
  // at 0, 1 and 2, time 1 gives index 1 and time -0.5 gives -1.
  auto it =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  return int(it - keys.begin()) - 1;
}

float Eased(Curve curve, float u) {
  switch (curve) {
    case Curve::Stepped:
      // Zero holds the left key's value until the next key is reached.
      return 0;
    case Curve::Smooth:
      return u * u * (3 - 2 * u);
    case Curve::Linear:
      break;
  }
  return u;
}

// Blend factor between key i and i + 1 at `time`.
template <class Key>
float Between(const std::vector<Key>& keys, int i, float time) {
  const float span = keys[size_t(i) + 1].time - keys[size_t(i)].time;
  // A zero span gives 1 instead of a division by zero.
  const float u = span > 0 ? std::clamp((time - keys[size_t(i)].time) / span, 0.0f, 1.0f) : 1.0f;
  return Eased(keys[size_t(i)].curve, u);
}

// Outside the keys the nearest end value is held, so `keys` must not be empty. Angles are blended
// without wrapping: halfway from 350 to 10 is 180.
float SampleAngle(const std::vector<RotateKey>& keys, float time) {
  const int i = KeyAt(keys, time);
  if (i < 0) return keys.front().angle;
  if (size_t(i) + 1 >= keys.size()) return keys[size_t(i)].angle;
  const float a = keys[size_t(i)].angle, b = keys[size_t(i) + 1].angle;
  return a + (b - a) * Between(keys, i, time);
}

glm::vec2 SampleVector(const std::vector<VectorKey>& keys, float time) {
  const int i = KeyAt(keys, time);
  if (i < 0) return {keys.front().x, keys.front().y};
  const auto& k = keys[size_t(i)];
  if (size_t(i) + 1 >= keys.size()) return {k.x, k.y};
  const auto& n = keys[size_t(i) + 1];
  const float u = Between(keys, i, time);
  return {k.x + (n.x - k.x) * u, k.y + (n.y - k.y) * u};
}

glm::vec4 SampleColor(const std::vector<ColorKey>& keys, float time) {
  const int i = KeyAt(keys, time);
  if (i < 0) return keys.front().color;
  if (size_t(i) + 1 >= keys.size()) return keys[size_t(i)].color;
  return glm::mix(keys[size_t(i)].color, keys[size_t(i) + 1].color, Between(keys, i, time));
}

}  // namespace

void Animation::ApplyPose(Skeleton& skeleton, float time) const {
  auto& bones = skeleton.bones();
  for (auto& t : this->bones) {
    Bone& b = bones[size_t(t.bone)];
    // Keys are relative to the values in b.data: rotation and translation are added, scale is
    // multiplied. Starting from b.data and not from the current pose keeps repeated calls from
    // piling up.
    if (!t.rotate.empty()) b.rotation = b.data->rotation + SampleAngle(t.rotate, time);
    if (!t.translate.empty()) {
      const glm::vec2 v = SampleVector(t.translate, time);
      b.x = b.data->x + v.x;
      b.y = b.data->y + v.y;
    }
    if (!t.scale.empty()) {
      const glm::vec2 v = SampleVector(t.scale, time);
      b.scaleX = b.data->scaleX * v.x;
      b.scaleY = b.data->scaleY * v.y;
    }
  }
  auto& slots = skeleton.slots();
  for (auto& t : this->slots)
    if (!t.color.empty()) slots[size_t(t.slot)].color = SampleColor(t.color, time);
}

void Animation::ApplyAttachments(Skeleton& skeleton, float from, float to, bool inclusive) const {
  for (auto& t : slots) {
    // Only the latest key in the range matters. With keys at 0 and 1, a range from 0 to 0.5
    // applies the first key only when inclusive; leaving the start out keeps adjoining ranges from
    // applying a key twice.
    const AttachmentKey* last = nullptr;
    for (auto& k : t.attachment)
      if ((inclusive ? k.time >= from : k.time > from) && k.time <= to) last = &k;
    if (last) skeleton.SetAttachment(t.slot, last->name);
  }
}

void Animation::ApplyAttachmentsAt(Skeleton& skeleton, float time) const {
  for (auto& t : slots) {
    const int i = KeyAt(t.attachment, time);
    // Before the first key the slot keeps the attachment it has.
    if (i >= 0) skeleton.SetAttachment(t.slot, t.attachment[size_t(i)].name);
  }
}

}  // namespace hh
