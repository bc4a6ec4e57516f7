/*
 * Runs timed value changes. A factory builds a tween from two closures, one capturing the start
 * value and one applying eased progress; the system owns it and steps it once a frame. A step
 * spends its time on the delay first, then on repetitions, and ends with the completion. Dead
 * tweens are only flagged and are erased after the pass, so references hold while callbacks run.
 * Time a finished tween did not use reaches the tweens its completion creates through a file-wide
 * variable.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <utility>

#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace hh {
namespace {

// Sixty frames of 1/60 s add up to a hair under a second in floats; without this slack a round
// duration would end one frame late.
constexpr float kSlack = 1e-4f;

// While a completion runs inside the frame's pass: the time that tween did not use, which a
// tween started by the completion gets this same frame. Below zero otherwise.
float g_carry = -1;

}  // namespace

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  delay_ = std::max(0.0f, seconds);
  return *this;
}
// Negative counts become -1 and 0 becomes 1, so Step has to tell apart only endless and positive
// counts.
Tween& Tween::SetLoops(int loops, LoopType type) {
  loops_ = loops < 0 ? -1 : std::max(1, loops);
  loopType_ = type;
  return *this;
}
Tween& Tween::SetUpdate(bool unscaled) {
  unscaled_ = unscaled;
  return *this;
}
// A null owner removes the link. The stored token is weak, so the tween does not keep it alive.
Tween& Tween::SetLink(const Lifetime* owner) {
  linked_ = owner != nullptr;
  if (owner) link_ = owner->token();
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  onUpdate_ = std::move(fn);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
  onStepComplete_ = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  onComplete_ = std::move(fn);
  return *this;
}
Tween& Tween::OnWaypointChange(std::function<void(int)> fn) {
  onWaypoint_ = std::move(fn);
  return *this;
}

// Odd yoyo repetitions run the curve from its far end: progress 0.25 is eased as 0.75. Waypoints
// are reported one at a time, so a long frame going from point 1 to point 4 still calls for 2, 3
// and 4, unless a callback kills the tween on the way.
void Tween::ApplyAt(float progress) {
  const bool backwards = loopType_ == LoopType::Yoyo && loopsDone_ % 2 == 1;
  const float eased = Evaluate(ease_, backwards ? 1 - progress : progress);
  if (apply_) apply_(eased);
  if (onWaypoint_ && waypointAt_ && !backwards) {
    const int reached = waypointAt_(eased);
    while (lastWaypoint_ < reached && !dead_) onWaypoint_(++lastWaypoint_);
  }
}

// The tween is marked dead before its completion runs, so killing it again from there does
// nothing. Moving the callback to a local keeps it alive even if the member is replaced during the
// call.
void Tween::Finish(bool runCompletion) {
  if (dead_) return;
  dead_ = true;
  if (runCompletion && !completed_) {
    completed_ = true;
    if (onComplete_) {
      auto complete = std::move(onComplete_);
      complete();
    }
  }
}

void Tween::Kill(bool complete) {
  if (dead_) return;
  if (!complete || ownerGone()) {
    dead_ = true;
    return;
  }
  // The end value may be worked out from the start value, so a tween still waiting must capture
  // that first.
  if (!started_) {
    started_ = true;
    if (begin_) begin_();
  }
  // Direction depends on the count: a yoyo of 2 loops gets loopsDone_ = 1, plays backwards and so
  // ends on its start value. An endless tween finishes the repetition it is in.
  if (loops_ > 0) loopsDone_ = loops_ - 1;
  ApplyAt(1);
  Finish(true);
}

// Callbacks may kill this tween, which is why dead_ is tested again after they run.
void Tween::Step(float dt, float unscaledDt) {
  if (dead_) return;
  if (ownerGone()) {
    dead_ = true;  // its owner is gone: stop without a word
    return;
  }
  float t = unscaled_ ? unscaledDt : dt;
  if (delay_ > 0) {
    if (t < delay_) {
      delay_ -= t;
      return;
    }
    // The rest of the frame goes to the animation: 0.1 s of delay in a 0.25 s step leaves 0.15 s.
    t -= delay_;
    delay_ = 0;
  }
  if (!started_) {
    started_ = true;
    if (begin_) begin_();
    if (dead_) return;
  }
  elapsed_ += t;
  // Goes round once per repetition that ends in this step. An endless tween of 0.1 s with elapsed_
  // at 0.25 ends two repetitions, then applies progress 0.5.
  for (;;) {
    if (duration_ > 0 && elapsed_ + kSlack < duration_) {
      ApplyAt(elapsed_ / duration_);
      if (onUpdate_ && !dead_) onUpdate_();
      return;
    }
    ApplyAt(1);
    if (onUpdate_ && !dead_) onUpdate_();
    if (dead_) return;
    ++loopsDone_;
    if (onStepComplete_) onStepComplete_();
    if (dead_) return;
    if (loops_ != -1 && loopsDone_ >= loops_) {
      // With a duration of 1 and elapsed_ at 1.02, tweens created by the completion get 0.02 s. If
      // the slack ended this one early the carry is 0, and they wait for the next pass. Restoring
      // the old value keeps later tweens from picking up this carry.
      const float outer = g_carry;
      g_carry = std::max(0.0f, elapsed_ - duration_);
      Finish(true);
      g_carry = outer;
      return;
    }
    lastWaypoint_ = -1;
    if (duration_ <= 0) {  // an endless zero-length loop repeats once a frame, not forever
      elapsed_ = 0;
      return;
    }
    // The clamp matters when the slack ended the repetition a little early, which would leave
    // elapsed_ negative.
    elapsed_ = std::max(0.0f, elapsed_ - duration_);  // the unused time goes to the next repetition
  }
}

// Nothing is captured or applied here; begin waits for the first step, so setters chained on the
// result still take effect. The system owns the tween, so the reference must not be used after the
// pass that erases it.
Tween& Tween::Custom(Object* target, float duration, std::function<void()> begin,
                     std::function<void(float)> apply) {
  auto t = std::make_unique<Tween>();
  t->target_ = target;
  t->duration_ = std::max(0.0f, duration);
  t->begin_ = std::move(begin);
  t->apply_ = std::move(apply);
  return TweenSystem::current().Add(std::move(t));
}

TweenSystem& TweenSystem::current() {
  World& world = World::Current();
  if (auto* s = world.system<TweenSystem>()) return *s;
  return *world.AddSystem<TweenSystem>();
}

// Stamps the tween with the time left by a completion now running, or -1 outside one. Update reads
// it for tweens added during its pass.
Tween& TweenSystem::Add(std::unique_ptr<Tween> tween) {
  tween->carry_ = g_carry;
  tweens_.push_back(std::move(tween));
  return *tweens_.back();
}

void TweenSystem::Update(float dt, float unscaledDt) {
  // Tweens made during this pass start on the next one, except those a completion starts: they
  // run at once on the time the finished tween left, so a chain keeps its rhythm.
  const size_t n = tweens_.size();
  // The size is read again each round because callbacks may append. The tweens are held by
  // pointer, so t stays valid when the vector grows.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    Tween& t = *tweens_[i];
    if (i < n) {
      t.Step(dt, unscaledDt);
    } else if (t.carry_ > 0) {
      // The same time stands for both clocks, so it counts in full whichever one the new tween
      // uses.
      const float carry = std::exchange(t.carry_, -1.0f);
      t.Step(carry, carry);
    }
  }
  std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return t->dead_; });
}

// Tweens are flagged and not removed, so a callback may call this in the middle of a pass. Those
// already dead are not counted.
int TweenSystem::Kill(Object* target, bool complete) {
  int killed = 0;
  // Completions may start new tweens on the target; those are not the ones being killed.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    Tween& t = *tweens_[i];
    if (!t.dead_ && t.target_.get() == target) {
      t.Kill(complete);
      ++killed;
    }
  }
  return killed;
}

// Runs no completions. count() still includes these tweens until the next Update erases them.
void TweenSystem::KillAll() {
  for (auto& t : tweens_) t->dead_ = true;
}

namespace {

// Shared by a tween's two closures: begin writes the start value and apply reads it.
struct Vec3State {
  glm::vec3 from{0};
};

// Progress beyond 1 carries on past the target: from 0 to 10, e = 1.1 gives 11.
Tween& Vec3Tween(Object* target, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                 glm::vec3 to, float duration) {
  auto state = std::make_shared<Vec3State>();
  return Tween::Custom(
      target, duration, [state, get] { state->from = get(); },
      [state, set, to](float e) { set(state->from + (to - state->from) * e); });
}

}  // namespace

Tween& DOMove(Object* target, glm::vec3 to, float duration) {
  Handle<Object> h(target);
  return Vec3Tween(
      target, [h] { return h ? h->position() : glm::vec3(0); },
      [h](glm::vec3 v) {
        if (h) h->SetPosition(v);
      },
      to, duration);
}

Tween& DOLocalMove(Object* target, glm::vec3 to, float duration) {
  Handle<Object> h(target);
  return Vec3Tween(
      target, [h] { return h ? h->localPosition() : glm::vec3(0); },
      [h](glm::vec3 v) {
        if (h) h->SetLocalPosition(v);
      },
      to, duration);
}

Tween& DOScale(Object* target, glm::vec3 to, float duration) {
  Handle<Object> h(target);
  return Vec3Tween(
      target, [h] { return h ? h->localScale() : glm::vec3(1); },
      [h](glm::vec3 v) {
        if (h) h->SetLocalScale(v);
      },
      to, duration);
}

Tween& DOScale(Object* target, float to, float duration) {
  return DOScale(target, glm::vec3(to), duration);
}

// The angle is blended as a plain number without wrapping: a start read as 350 with a target of 10
// turns back through 340 degrees, not forward through 20.
Tween& DORotateZ(Object* target, float toDegrees, float duration) {
  Handle<Object> h(target);
  auto from = std::make_shared<float>(0);
  return Tween::Custom(
      target, duration, [h, from] { *from = h ? h->localEulerZ() : 0; },
      [h, from, toDegrees](float e) {
        if (h) h->SetLocalEulerZ(*from + (toDegrees - *from) * e);
      });
}

// Works by distance, not by point count, so long segments take proportionally longer. Progress is
// clamped, so back eases do not run past the ends.
Tween& DOPath(Object* target, std::vector<glm::vec3> points, float duration, PathType) {
  struct PathState {
    std::vector<glm::vec3> points;  // the start, then the given points
    std::vector<float> along;       // distance from the start to each point
  };
  Handle<Object> h(target);
  auto state = std::make_shared<PathState>();
  Tween& t = Tween::Custom(
      target, duration,
      [h, state, points = std::move(points)] {
        state->points.clear();
        state->points.push_back(h ? h->position() : glm::vec3(0));
        state->points.insert(state->points.end(), points.begin(), points.end());
        state->along.assign(1, 0.0f);
        for (size_t i = 1; i < state->points.size(); ++i)
          state->along.push_back(state->along.back() + glm::distance(state->points[i - 1], state->points[i]));
      },
      [h, state](float e) {
        if (!h || state->points.empty()) return;
        const float total = state->along.back();
        const float s = std::clamp(e, 0.0f, 1.0f) * total;
        // Finds the first point beyond s. With distances 0, 3 and 10 and e = 0.5, s is 5, the
        // segment ends at point 2 and u is 2/7. At the very end the search runs off the list, so
        // the last segment is taken.
        auto it = std::upper_bound(state->along.begin(), state->along.end(), s);
        size_t seg = size_t(std::max<std::ptrdiff_t>(1, it - state->along.begin()));
        if (seg >= state->points.size()) seg = state->points.size() - 1;
        // Reached only when no points were given and the path is just the start.
        if (seg == 0) {
          h->SetPosition(state->points[0]);
          return;
        }
        const float len = state->along[seg] - state->along[seg - 1];
        // Repeated points make a segment of zero length; taking its end avoids dividing by zero.
        const float u = len > 0 ? (s - state->along[seg - 1]) / len : 1.0f;
        h->SetPosition(glm::mix(state->points[seg - 1], state->points[seg], std::clamp(u, 0.0f, 1.0f)));
      });
  t.waypointAt_ = [state](float e) {
    if (state->along.empty()) return 0;
    const float s = std::clamp(e, 0.0f, 1.0f) * state->along.back();
    // The last point counts as reached exactly at the end, whatever rounding says.
    if (e >= 1.0f) return int(state->along.size()) - 1;
    // Gives the last point at or before s: distances 0, 3 and 10 with s = 5 give point 1. The
    // small allowance counts a point that rounding left just ahead.
    auto it = std::upper_bound(state->along.begin(), state->along.end(), s + 1e-6f);
    return int(it - state->along.begin()) - 1;
  };
  return t;
}

// An empty get starts the value at 0, and an empty set makes the tween a plain timer.
Tween& DOFloat(Object* owner, std::function<float()> get, std::function<void(float)> set, float to,
               float duration) {
  auto from = std::make_shared<float>(0);
  return Tween::Custom(
      owner, duration, [from, get] { *from = get ? get() : 0; },
      [from, set, to](float e) {
        if (set) set(*from + (to - *from) * e);
      });
}

// Both functions must be set; they are called untested, and an empty std::function throws.
Tween& DOVector(Object* owner, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                glm::vec3 to, float duration) {
  return Vec3Tween(owner, std::move(get), std::move(set), to, duration);
}

namespace DOTween {
// Looks the world and system up without creating them, so a kill with nothing running returns 0.
int Kill(Object* target, bool complete) {
  World* w = World::CurrentOrNull();
  if (!w || !target) return 0;
  auto* s = w->system<TweenSystem>();
  return s ? s->Kill(target, complete) : 0;
}
void KillAll() {
  if (World* w = World::CurrentOrNull())
    if (auto* s = w->system<TweenSystem>()) s->KillAll();
}
}  // namespace DOTween

}  // namespace hh
