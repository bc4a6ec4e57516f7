#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace hh {
class SkeletonAnimation;
class TrackEntry;
struct Event;
}  // namespace hh

namespace hh::game {

// Plays a footstep sound on a named event of the body's animation.
class MySpineEventHandler : public Component {
 public:
  // Editor-set.
  std::string footstepEventName = "walk";
  std::string soundPath;

  void HandleEvent(TrackEntry& entry, const Event& e);

  void Start() override;
  void OnDestroy() override;

 private:
  Handle<SkeletonAnimation> body_;
  int eventId_ = 0, startId_ = 0, endId_ = 0;
};

}  // namespace hh::game
