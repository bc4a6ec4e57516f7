#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/handle.h"
#include "engine/scene/system.h"
#include "engine/tween/ease.h"

namespace hh {

class Object;

enum class LoopType { Restart, Yoyo };
enum class PathType { Linear };

// One running animation of a value, owned by a target object: it stops when the target is
// destroyed. Configure it right after creating it; it starts on the next tween update, reading
// its start value then (after any delay).
class Tween : public Lifetime {
 public:
  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // loops: how many times to play; -1 forever. Yoyo plays every other repetition backwards.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Unscaled: runs on real time, through a paused game.
  Tween& SetUpdate(bool unscaled);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnStepComplete(std::function<void()> fn);  // after each repetition
  Tween& OnComplete(std::function<void()> fn);      // once, at the end of the last one
  // Path tweens: called with the index of each point reached in the full path, whose point 0
  // is where the target stood when the tween started.
  Tween& OnWaypointChange(std::function<void(int)> fn);

  // Also stops it, without completing, once `owner` is gone: for a tween of a component's value
  // (a colour, a camera size) whose object may outlive the component.
  Tween& SetLink(const Lifetime* owner);

  // Stops it; `complete` first jumps to the end value and runs the completion.
  void Kill(bool complete = false);
  bool IsActive() const { return !dead_; }
  Object* target() const { return target_.get(); }
  float duration() const { return duration_; }

  // For a custom value: `apply` gets the eased progress 0..1 (beyond it with back eases); `begin`
  // runs once when it starts, to capture start values.
  static Tween& Custom(Object* target, float duration, std::function<void()> begin,
                       std::function<void(float)> apply);

 private:
  friend class TweenSystem;
  friend Tween& DOPath(Object*, std::vector<glm::vec3>, float, PathType);
  void Step(float dt, float unscaledDt);
  void Finish(bool runCompletion);
  void ApplyAt(float progress);  // progress of the current repetition, 0..1 before easing

  Handle<Object> target_;
  std::weak_ptr<char> link_;
  bool linked_ = false;
  bool ownerGone() const { return !target_ || (linked_ && link_.expired()); }
  float duration_ = 0, delay_ = 0, elapsed_ = 0;
  Ease ease_ = Ease::OutQuad;
  int loops_ = 1, loopsDone_ = 0;
  LoopType loopType_ = LoopType::Restart;
  bool unscaled_ = false, started_ = false, dead_ = false, completed_ = false;
  std::function<void()> begin_, onUpdate_, onStepComplete_, onComplete_;
  std::function<void(float)> apply_;
  std::function<void(int)> onWaypoint_;
  std::function<int(float)> waypointAt_;  // path tweens: the point reached at eased progress
  int lastWaypoint_ = -1;
  float carry_ = -1;  // time owed by the completion that started it, within the frame's pass
};

// Runs the tweens once a frame, after the components' Update.
class TweenSystem : public System {
 public:
  static TweenSystem& current();
  Tween& Add(std::unique_ptr<Tween> tween);
  void Update(float dt, float unscaledDt) override;
  int Kill(Object* target, bool complete);
  void KillAll();
  size_t count() const { return tweens_.size(); }

 private:
  std::vector<std::unique_ptr<Tween>> tweens_;
};

// The tween factories, named as the tweening library the game was written against.
Tween& DOMove(Object* target, glm::vec3 to, float duration);
Tween& DOLocalMove(Object* target, glm::vec3 to, float duration);
Tween& DOScale(Object* target, glm::vec3 to, float duration);
Tween& DOScale(Object* target, float to, float duration);
Tween& DORotateZ(Object* target, float toDegrees, float duration);
// Straight segments through `points` from where the target stands, at constant speed.
Tween& DOPath(Object* target, std::vector<glm::vec3> points, float duration,
              PathType type = PathType::Linear);
// Any float the caller can read and write (opacity, fill amount, camera size).
Tween& DOFloat(Object* owner, std::function<float()> get, std::function<void(float)> set, float to,
               float duration);
Tween& DOVector(Object* owner, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                glm::vec3 to, float duration);

namespace DOTween {
// Kills the tweens of `target`; returns how many.
int Kill(Object* target, bool complete = false);
void KillAll();
}  // namespace DOTween

}  // namespace hh
