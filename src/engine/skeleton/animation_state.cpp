/*
 * Plays animation entries on tracks and turns elapsed time into poses and notifications. Update
 * moves each track's clock, switches to queued entries when their delay is reached, and hands each
 * stretch of time to Advance, which collects the events and completions inside it. Apply then
 * poses a skeleton from the clocks as they stand. Notifications gather in one pending list that
 * Drain delivers after the track work, so listeners meet settled tracks. Entries point into the
 * animations of the rig held by data_.
 */
#include "engine/skeleton/animation_state.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/skeleton/skeleton.h"

namespace hh {
namespace {

// A hostile delta (hours in one call) should not spin through millions of loops.
constexpr int kMaxLoopsPerAdvance = 64;
// Zero-length entries queued back to back are switched through at most this often per update.
constexpr int kMaxSwitchesPerUpdate = 32;

}  // namespace

// With a duration of 2 and a trackTime of 5, a looping entry gives 1 and any other gives 2. A zero
// duration returns early because fmod by zero yields NaN.
float TrackEntry::AnimationTime() const {
  const float d = animation_->duration;
  if (d <= 0) return 0;
  if (loop) return std::fmod(trackTime, d);
  return std::min(trackTime, d);
}

// For a looping entry this turns true at the end of the first loop and stays so while trackTime
// grows.
bool TrackEntry::IsComplete() const {
  return trackTime >= animation_->duration;
}

AnimationState::AnimationState() = default;

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

void AnimationState::SetData(std::shared_ptr<const SkeletonData> data) {
  // The tracks go first, since their entries point into animations owned by the old rig.
  ClearTracks();
  data_ = std::move(data);
}

const Animation* AnimationState::Find(int track, const std::string& animationName) const {
  const std::string rig = data_ ? data_->name : "(none)";
  // The range is checked before the name, so a non-null result also tells callers that the track
  // number can be used as an index.
  if (track < 0 || track >= kMaxTracks) {
    Debug::LogWarning("Skeleton: track " + std::to_string(track) + " is out of range 0.." +
                      std::to_string(kMaxTracks - 1) + " (rig '" + rig + "')");
    return nullptr;
  }
  const Animation* a = data_ ? data_->FindAnimation(animationName) : nullptr;
  if (!a) Debug::LogWarning("Skeleton: rig '" + rig + "' has no animation '" + animationName + "'");
  return a;
}

std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, const Animation* animation, bool loop) {
  auto e = std::make_shared<TrackEntry>();
  e->animation_ = animation;
  e->trackIndex_ = track;
  e->loop = loop;
  return e;
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, const std::string& animationName,
                                                         bool loop) {
  const Animation* a = Find(track, animationName);
  if (!a) return nullptr;
  auto e = NewEntry(track, a, loop);
  SetCurrent(track, e);
  // Called from inside a listener, this returns at once and the Drain already running delivers the
  // new notifications.
  Drain();
  return e;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, const std::string& animationName,
                                                         bool loop, float delay) {
  const Animation* a = Find(track, animationName);
  if (!a) return nullptr;
  auto e = NewEntry(track, a, loop);
  if (!std::isfinite(delay)) delay = 0;
  auto last = GetCurrent(track);
  // With nothing playing, the entry becomes current at once and Update counts its delay down
  // before its clock moves.
  if (!last) {
    e->delay = std::max(delay, 0.0f);
    SetCurrent(track, e);
    Drain();
    return e;
  }
  while (last->next_) last = last->next_;
  // Turns a delay relative to the previous entry's end into a point on that entry's clock. With a
  // duration of 2, a trackTime of 5 and a delay of -0.5, a looping entry ends its current loop at
  // 6, so the switch comes at 5.5. A non-looping entry still at 0 would give 1.5.
  if (delay <= 0) {
    const float d = last->animation_->duration;
    if (d <= 0)
      delay += last->trackTime;
    else if (last->loop)
      delay += d * (1 + std::floor(last->trackTime / d));
    else
      delay += std::max(d, last->trackTime);
  }
  e->delay = std::max(delay, 0.0f);
  last->next_ = e;
  return e;
}

void AnimationState::SetCurrent(int track, std::shared_ptr<TrackEntry> entry) {
  if (size_t(track) >= tracks_.size()) tracks_.resize(size_t(track) + 1);
  if (auto old = tracks_[size_t(track)]) {
    // Drops whatever was queued behind the old entry. The new entry survives this even if it was
    // next in line, because the parameter holds its own reference.
    old->next_.reset();
    Queue(Kind::End, old);
  }
  tracks_[size_t(track)] = entry;
  Queue(Kind::Start, entry);
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || size_t(track) >= tracks_.size() || !tracks_[size_t(track)]) return;
  // The track is emptied before End is delivered, so a listener may put a new animation on it.
  auto old = std::move(tracks_[size_t(track)]);
  tracks_[size_t(track)].reset();
  old->next_.reset();
  Queue(Kind::End, old);
  Drain();
}

void AnimationState::ClearTracks() {
  // The size is read again on each pass because an End listener may add tracks.
  for (int i = 0; i < int(tracks_.size()); ++i) ClearTrack(i);
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
  if (track < 0 || size_t(track) >= tracks_.size()) return nullptr;
  return tracks_[size_t(track)];
}

void AnimationState::Update(float delta) {
  // A NaN let through here would stick in trackTime for good.
  if (!std::isfinite(delta) || delta < 0) delta = 0;
  delta *= timeScale;
  for (size_t i = 0; i < tracks_.size(); ++i) {
    auto e = tracks_[i];
    if (!e) continue;
    float real = delta;
    // The delay of a current entry runs in seconds scaled by the state's timeScale but not by the
    // entry's own. With 0.3 left and a step of 0.5, the remaining 0.2 is played in this same call.
    if (e->delay > 0) {
      e->delay -= real;
      if (e->delay > 0) continue;
      real = -e->delay;
      e->delay = 0;
    }
    for (int switches = 0;; ++switches) {
      const float from = e->trackTime, to = from + real * e->timeScale;
      auto next = e->next_;
      if (next && to >= next->delay && switches < kMaxSwitchesPerUpdate) {
        // An entry queued after its switch point has passed starts from the present clock, so time
        // never steps back here.
        const float at = std::max(from, next->delay);
        Advance(e, from, at);
        e->trackTime = at;
        // Converts the leftover from the old entry's clock to unscaled time for the next one. At
        // timeScale 2, overshooting the switch by 0.1 leaves 0.05.
        real = e->timeScale > 0 ? (to - at) / e->timeScale : 0;
        // The delay is used up. Left in place, it would be counted down again and Apply would skip
        // the entry meanwhile.
        next->delay = 0;
        SetCurrent(int(i), next);
        e = next;
        continue;
      }
      Advance(e, from, to);
      e->trackTime = to;
      break;
    }
  }
  // Delivery waits until all tracks have moved, so listeners cannot change tracks_ during the walk
  // above.
  Drain();
}

void AnimationState::Advance(const std::shared_ptr<TrackEntry>& e, float from, float to) {
  const Animation& a = *e->animation_;
  const float d = a.duration;
  const bool first = !e->advanced_;
  e->advanced_ = true;
  // Ranges are open at the low end so that back-to-back calls do not repeat an event on the shared
  // edge; inclusive adds that edge.
  auto fire = [&](float lo, float hi, bool inclusive) {
    for (auto& ev : a.events)
      if ((inclusive ? ev.time >= lo : ev.time > lo) && ev.time <= hi) Queue(Kind::Event, e, ev);
  };
  // A zero-length animation fires its time-0 events and completes once, even when looping.
  if (d <= 0) {
    if (first) {
      fire(0, 0, true);
      Queue(Kind::Complete, e);
    }
    return;
  }
  if (!e->loop) {
    // Already finished. The first advance still passes, so an entry whose trackTime was set to the
    // end beforehand completes once.
    if (from >= d && !first) return;
    fire(from, std::min(to, d), first);
    if (to >= d && (from < d || first)) Queue(Kind::Complete, e);
    return;
  }
  // Splits the stretch at each loop boundary. With a duration of 1, going from 0.8 to 2.3 fires
  // (0.8, 1], Complete, [0, 1], Complete, then [0, 0.3].
  double t = from;
  for (int loops = 0;; ++loops) {
    if (loops >= kMaxLoopsPerAdvance) return;  // skip the rest quietly; the pose still follows
    double cycle = std::floor(t / d);
    if ((cycle + 1) * d <= t) cycle += 1;  // rounding left t at the very end of a cycle
    const double base = cycle * d, end = base + d;
    const double segEnd = std::min<double>(to, end);
    // A cycle's time-0 events belong to its start: the first advance, or a boundary crossed here.
    fire(float(std::max(0.0, t - base)), float(segEnd - base), (first && loops == 0) || loops > 0);
    if (segEnd >= end) {
      Queue(Kind::Complete, e);
      if (segEnd >= to) {
        fire(0, 0, true);  // stopped right on the boundary: the next cycle has begun
        return;
      }
    }
    if (segEnd >= to) return;
    t = segEnd;
  }
}

void AnimationState::Apply(Skeleton& skeleton) {
  // Bones start from the setup pose on each call, so nothing is left over from the last frame's
  // animation.
  skeleton.SetBonesToSetupPose();
  for (auto& e : tracks_) {
    if (!e || e->delay > 0) continue;
    const Animation& a = *e->animation_;
    const float t = e->AnimationTime();
    a.ApplyPose(skeleton, t);
    // Attachment keys act when crossed, so an attachment the game put on stays until the
    // animation keys that slot again.
    if (!e->applied_) {
      a.ApplyAttachmentsAt(skeleton, t);
    } else if (e->trackTime > e->appliedTime_) {
      const float d = a.duration;
      if (e->loop && d > 0) {
        // A whole duration or more has passed, so the attachments in effect at t are all that
        // matter.
        if (e->trackTime - e->appliedTime_ >= d) {
          a.ApplyAttachmentsAt(skeleton, t);
        } else {
          // With a duration of 2, moving from 1.5 to 2.5 gives last 1.5 and t 0.5. As t is the
          // smaller, the loop wrapped and the range is applied in two parts, (1.5, 2] and [0,
          // 0.5].
          const float last = std::fmod(e->appliedTime_, d);
          if (last <= t) {
            a.ApplyAttachments(skeleton, last, t, false);
          } else {
            a.ApplyAttachments(skeleton, last, d, false);
            a.ApplyAttachments(skeleton, 0, t, true);
          }
        }
      } else {
        a.ApplyAttachments(skeleton, std::min(e->appliedTime_, d), t, false);
      }
    }
    e->applied_ = true;
    e->appliedTime_ = e->trackTime;
  }
}

// The pending item shares ownership of the entry, which keeps it alive until its listeners have
// run, even if it has left its track.
void AnimationState::Queue(Kind kind, const std::shared_ptr<TrackEntry>& entry, hh::Event event) {
  pending_.push_back({kind, entry, std::move(event)});
}

void AnimationState::Drain() {
  if (draining_) return;
  draining_ = true;
  // Listeners may queue more (a Complete that starts the next animation); take them in order.
  for (size_t i = 0; i < pending_.size(); ++i) {
    // A copy, because a listener may add to pending_ and move its storage.
    Pending p = pending_[i];
    TrackEntry& e = *p.entry;
    switch (p.kind) {
      case Kind::Start:
        e.Start.Call(e);
        Start.Call(e);
        break;
      case Kind::Complete:
        e.Complete.Call(e);
        Complete.Call(e);
        break;
      case Kind::End:
        e.End.Call(e);
        End.Call(e);
        break;
      case Kind::Event:
        e.Event.Call(e, p.event);
        Event.Call(e, p.event);
        break;
    }
  }
  pending_.clear();
  draining_ = false;
}

}  // namespace hh
