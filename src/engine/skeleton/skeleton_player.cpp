/*
 * Turns a rig asset into a posed skeleton and draws it. Initialize hands the same rig data to the
 * animation state and the skeleton; Update then moves the state on, applies it to bones and slots
 * and computes the world transforms that DrawSkeleton reads. Drawing changes no pose, so it shows
 * what the last applied update left.
 */
#include "engine/skeleton/skeleton_player.h"

#include <cmath>
#include <set>

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/render/picture_registry.h"
#include "engine/time/time.h"

namespace hh {

void SkeletonPlayer::Initialize(bool overwrite) {
  if (valid_ && !overwrite) return;
  if (!skeletonDataAsset) {
    if (valid_ || overwrite) Debug::LogWarning("Skeleton: no rig to initialise from");
    skeleton_ = hh::Skeleton();
    state_.SetData(nullptr);
    valid_ = false;
    return;
  }
  auto data = skeletonDataAsset->GetSkeletonData();
  state_.SetData(data);
  skeleton_ = hh::Skeleton(data);
  // Set before Update(0) below, which would otherwise call Initialize again.
  valid_ = true;
  if (!initialSkinName.empty()) skeleton_.SetSkin(initialSkinName);
  // Comes after the skin, because setup attachments are looked up through the skin in use.
  skeleton_.SetSlotsToSetupPose();
  if (!startingAnimation.empty()) state_.SetAnimation(0, startingAnimation, startingLoop);
  Update(0);
}

void SkeletonPlayer::ClearState() {
  state_.ClearTracks();
}

void SkeletonPlayer::Update(float delta) {
  // A body given its rig after it woke builds itself on its next frame.
  if (!valid_ && skeletonDataAsset) Initialize(false);
  // Runs even on frames that skip the pose below, so idling loses no animation time.
  state_.Update(delta * timeScale);
  // Idling untouched, a rig takes a new pose on the idle beat only, on the same frames as every
  // other idling rig: a still screen's frames between show the same picture and cost nothing.
  if (delta > 0 && Idling() && Input::touchCount() == 0 && !Input::GetMouseButton(0)) {
    // At 60 frames a second, 10.000 s gives beat 300, 10.017 s is still 300 and is skipped, 10.034
    // s gives 301 and poses.
    const auto beat = int64_t(std::floor(double(Time::unscaledTime()) * kIdleFramesPerSecond));
    if (beat == idleBeat_) return;
    idleBeat_ = beat;
  } else {
    idleBeat_ = -1;
  }
  state_.Apply(skeleton_);
  skeleton_.UpdateWorldTransform();
}

bool SkeletonPlayer::Idling() const {
  // Stays false when no track plays, so such a rig poses every frame.
  bool any = false;
  for (int track = 0; track < hh::AnimationState::kMaxTracks; ++track) {
    auto entry = state_.GetCurrent(track);
    if (!entry) continue;
    if (!entry->loop || !entry->animation() || entry->animationName() != kIdleAnimation) return false;
    any = true;
  }
  return any;
}

void SkeletonPlayer::DrawSkeleton(DrawList& list, const Affine2& transform, Color tint) const {
  const auto& bones = skeleton_.bones();
  list.PushTransform(transform);
  pictures_.resize(skeleton_.slots().size());
  for (size_t i = 0; i < skeleton_.slots().size(); ++i) {
    const Slot& slot = skeleton_.slots()[i];
    const Attachment* a = slot.attachment;
    if (!a || slot.color.a <= 0) continue;
    const auto& picture = a->shapes ? a->shapes : pictures_[i].Get(a->picture);
    if (!picture) {
      static std::set<std::string> warned;
      if (warned.insert(a->picture).second)
        Debug::LogWarning("Skeleton: rig '" + skeleton_.data().name + "' shows picture '" + a->picture +
                          "', which is not registered");
      continue;
    }
    // The right-hand matrix applies first: attachment to bone units, then bone to skeleton units.
    const Affine2 place = bones[size_t(slot.bone)].world *
                          Affine2::TRS({a->x, a->y}, glm::radians(a->rotation), {a->scaleX, a->scaleY});
    list.PushTransform(place);
    list.DrawPicture(picture, tint * color * Color(slot.color.r, slot.color.g, slot.color.b, slot.color.a));
    list.PopTransform();
  }
  list.PopTransform();
}

}  // namespace hh
