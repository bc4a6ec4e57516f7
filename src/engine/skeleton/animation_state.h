#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/skeleton/animation.h"
#include "engine/skeleton/skeleton_data.h"

namespace hh {

class Skeleton;

// A list of callbacks: `listeners += fn` adds one and hands back an id for Remove. Safe to add
// or remove while it is being called.
template <class... Args>
class Listeners {
 public:
  using Fn = std::function<void(Args...)>;
  int operator+=(Fn fn) {
    list_.emplace_back(++lastId_, std::move(fn));
    return lastId_;
  }
  void Remove(int id) {
    std::erase_if(list_, [id](auto& entry) { return entry.first == id; });
  }
  void Clear() { list_.clear(); }
  bool empty() const { return list_.empty(); }
  void Call(Args... args) const {
    const auto copy = list_;
    for (auto& entry : copy) entry.second(args...);
  }

 private:
  std::vector<std::pair<int, Fn>> list_;
  int lastId_ = 0;
};

// One animation playing (or queued) on a track.
class TrackEntry {
 public:
  const Animation* animation() const { return animation_; }
  const std::string& animationName() const { return animation_->name; }
  int trackIndex() const { return trackIndex_; }

  bool loop = false;
  float timeScale = 1;
  // Seconds to wait before starting; for a queued entry, counted in the previous entry's time.
  float delay = 0;
  float trackTime = 0;  // seconds played, growing past the duration when looping

  // The animation's own time: wrapped when looping, held at the end otherwise.
  float AnimationTime() const;
  bool IsComplete() const;

  Listeners<TrackEntry&> Start, Complete, End;
  Listeners<TrackEntry&, const hh::Event&> Event;

 private:
  friend class AnimationState;
  const Animation* animation_ = nullptr;
  int trackIndex_ = 0;
  std::shared_ptr<TrackEntry> next_;
  bool advanced_ = false;  // events at time 0 fire on the first advance
  bool applied_ = false;
  float appliedTime_ = 0;
};

// Plays animations on numbered tracks; higher tracks pose over lower ones. Notifications are
// delivered after the call that caused them has finished its work, so a listener may start
// another animation from inside one.
class AnimationState {
 public:
  static constexpr int kMaxTracks = 8;

  AnimationState();
  explicit AnimationState(std::shared_ptr<const SkeletonData> data);

  // Replaces what plays on the track (the old entry ends, anything queued is dropped).
  // nullptr, with a warning, for an unknown animation or track; nothing changes then.
  std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& animationName, bool loop);
  // Queues after the last entry of the track. A delay of 0 or less starts it when the previous
  // entry completes (its current loop, when looping), plus the delay.
  std::shared_ptr<TrackEntry> AddAnimation(int track, const std::string& animationName, bool loop,
                                           float delay);
  void ClearTrack(int track);
  void ClearTracks();
  std::shared_ptr<TrackEntry> GetCurrent(int track) const;

  // A new rig: tracks are cleared; listeners stay, so handlers added earlier keep hearing.
  void SetData(std::shared_ptr<const SkeletonData> data);

  void Update(float delta);
  void Apply(Skeleton& skeleton);

  float timeScale = 1;
  Listeners<TrackEntry&> Start, Complete, End;
  Listeners<TrackEntry&, const hh::Event&> Event;

 private:
  enum class Kind { Start, Complete, End, Event };
  struct Pending {
    Kind kind;
    std::shared_ptr<TrackEntry> entry;
    hh::Event event;
  };

  const Animation* Find(int track, const std::string& animationName) const;
  std::shared_ptr<TrackEntry> NewEntry(int track, const Animation* animation, bool loop);
  void SetCurrent(int track, std::shared_ptr<TrackEntry> entry);
  void Advance(const std::shared_ptr<TrackEntry>& entry, float from, float to);
  void Queue(Kind kind, const std::shared_ptr<TrackEntry>& entry, hh::Event event = {});
  void Drain();

  std::shared_ptr<const SkeletonData> data_;
  std::vector<std::shared_ptr<TrackEntry>> tracks_;
  std::vector<Pending> pending_;
  bool draining_ = false;
};

}  // namespace hh
