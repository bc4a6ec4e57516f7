#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/handle.h"
#include "engine/tween/ease.h"

namespace hh {

class Component;
class Object;

enum class LoopType { Restart, Yoyo };

// What a tween belongs to. The tween stops, without completing, once its owner is destroyed, and
// Tween::Kill(object) finds it by the owner's object. A component owner (an image, a camera)
// counts as its object for Kill. An empty owner makes a free tween that only ends by itself.
class TweenTarget {
 public:
  TweenTarget(std::nullptr_t) {}
  TweenTarget(Object* object);
  TweenTarget(Component* component);

 private:
  friend class Tween;
  Object* object_ = nullptr;
  std::weak_ptr<char> alive_;
  bool owned_ = false;
};

// A value moving from where it is to where it should be over time, with an ease, a delay, loops and
// callbacks. Made by the factories below and chained:
//   Tween::Move(obj, target, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete(fn);
// The engine runs every tween once a frame, after the timed sequences. The reference a factory
// returns is good until the tween ends; keep a Handle<Tween> to look at it later.
//
// Opacity, image fill and camera size tweens are Tween::Float with the owning component and its
// setter, e.g. Tween::Float(image, image->fillAmount, 1, 2, [image](float v) { image->fillAmount = v; }).
class Tween : public Lifetime {
 public:
  using Callback = std::function<void()>;

  // Transform tweens; each reads its start value when it starts, after its delay.
  static Tween& Move(Object* object, glm::vec3 to, float duration);
  static Tween& MoveX(Object* object, float x, float duration);
  static Tween& LocalMove(Object* object, glm::vec3 to, float duration);
  static Tween& Scale(Object* object, glm::vec3 to, float duration);
  static Tween& Scale(Object* object, float to, float duration);
  // Straight segments from the object's position through `points` at constant speed along the
  // whole path. OnWaypointChange gets the index in `points` of each point as it is reached.
  static Tween& Path(Object* object, std::vector<glm::vec3> points, float duration);

  // Generic tweens for whatever a component exposes.
  static Tween& Float(TweenTarget owner, float from, float to, float duration, std::function<void(float)> setter);
  static Tween& Float(TweenTarget owner, std::function<float()> getter, std::function<void(float)> setter,
                      float to, float duration);
  static Tween& Vector(TweenTarget owner, std::function<glm::vec3()> getter,
                       std::function<void(glm::vec3)> setter, glm::vec3 to, float duration);

  // Settings. The default is linear, no delay, one run, game time.
  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // loops < 0 repeats forever (and never completes). Yoyo plays every other repetition backwards.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // true: runs on real time, unaffected by Time::timeScale.
  Tween& SetUpdate(bool unscaled);
  Tween& OnUpdate(Callback fn);
  Tween& OnStepComplete(Callback fn);  // after every repetition, the last one included
  Tween& OnComplete(Callback fn);      // once, when every repetition has played
  Tween& OnWaypointChange(std::function<void(int)> fn);

  // Stops this tween; with `complete`, it first jumps to its end and runs OnComplete (a tween that
  // loops forever has no end and just stops).
  void Kill(bool complete = false);
  bool active() const;
  float duration() const { return duration_; }

  // Every tween of the object (not of its children). Returns how many were stopped.
  static int Kill(Object* target, bool complete = false);
  static bool IsTweening(Object* target);
  static size_t count();

  // Driven by the frame loop.
  static void UpdateAll(float dt, float unscaledDt);
  static void Clear();

  // The value side of a tween: reads its start and writes eased progress.
  class Tweener {
   public:
    virtual ~Tweener() = default;
    virtual void Start() = 0;
    virtual void Apply(float eased, Tween& tween) = 0;
    virtual void Rewind() {}  // a restarting loop begins again
  };

  Tween(TweenTarget target, float duration, std::unique_ptr<Tweener> tweener);

 private:
  static Tween& Add(std::unique_ptr<Tween> tween);
  bool alive() const;
  // Advances by dt; true once the tween is over (completed or stopped).
  bool Advance(float dt);
  void ApplyAt(int loop, float t);
  void Finish();

  TweenTarget target_;
  float duration_;
  std::unique_ptr<Tweener> tweener_;
  Ease ease_ = Ease::Linear;
  float delay_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  bool unscaled_ = false;
  Callback onUpdate_, onStepComplete_, onComplete_;
  std::function<void(int)> onWaypoint_;

  float loopTime_ = 0;
  int completedLoops_ = 0;
  bool started_ = false;
  bool killed_ = false;
  bool completed_ = false;
  float carry_ = 0;  // time owed to a tween started by another's completion in the same pass

  friend class PathTweener;
};

}  // namespace hh
