/*
 * Start hooks three callbacks onto the body's animation state and keeps their ids, which OnDestroy
 * needs to take off exactly those. The event callback goes through HandleEvent to the sound
 * manager; the other two only log.
 */
#include "game/gameplay/draw/my_spine_event_handler.h"

#include "engine/base/log.h"
#include "engine/scene/object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/audio/sound_manager.h"

namespace hh::game {

void MySpineEventHandler::Start() {
  SkeletonAnimation* body = GetComponent<SkeletonAnimation>();
  // Without a body nothing is hooked and body_ stays empty, so OnDestroy has nothing to undo.
  if (!body) return;
  body_ = body;
  hh::AnimationState& state = body->AnimationState();
  eventId_ = state.Event += [this](TrackEntry& entry, const hh::Event& e) { HandleEvent(entry, e); };
  startId_ = state.Start += [](TrackEntry& entry) {
    Debug::Log("track " + std::to_string(entry.trackIndex()) + " started a new animation.");
  };
  endId_ = state.End += [](TrackEntry&) { Debug::Log("An animation ended!"); };
}

void MySpineEventHandler::OnDestroy() {
  // The body may outlive this handler; its state must not call back into a dead one.
  if (SkeletonAnimation* body = body_.get()) {
    hh::AnimationState& state = body->AnimationState();
    state.Event.Remove(eventId_);
    state.Start.Remove(startId_);
    state.End.Remove(endId_);
  }
}

void MySpineEventHandler::HandleEvent(TrackEntry& /*entry*/, const hh::Event& e) {
  // The match is exact and case-sensitive, so other events of the same animation make no sound.
  if (e.name != footstepEventName) return;
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(soundPath);
}

}  // namespace hh::game
