#include "engine/tween/tween.h"

#include <algorithm>

#include "engine/scene/object.h"

namespace hh {
namespace {

// Float sums of frame times fall a hair short of round durations; this keeps a 1 s tween
// from spilling into a 61st frame at 60 fps.
constexpr float kEpsilon = 1e-5f;

std::vector<std::unique_ptr<Tween>>& All() {
  static std::vector<std::unique_ptr<Tween>> all;
  return all;
}
bool g_updating = false;
float g_carry = 0;

template <class T>
class ValueTweener : public Tween::Tweener {
 public:
  ValueTweener(std::function<T()> getter, std::function<void(T)> setter, T to)
      : getter_(std::move(getter)), setter_(std::move(setter)), to_(to) {}
  ValueTweener(T from, std::function<void(T)> setter, T to) : setter_(std::move(setter)), from_(from), to_(to) {}

  void Start() override {
    if (getter_) from_ = getter_();
  }
  void Apply(float eased, Tween&) override {
    if (setter_) setter_(from_ + (to_ - from_) * eased);
  }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T from_{};
  T to_;
};

}  // namespace

class PathTweener : public Tween::Tweener {
 public:
  PathTweener(Object* object, std::vector<glm::vec3> points) : object_(object), points_(std::move(points)) {}

  void Start() override {
    start_ = object_->position();
    cumulative_.assign(points_.size() + 1, 0.0f);
    glm::vec3 from = start_;
    for (size_t i = 0; i < points_.size(); ++i) {
      cumulative_[i + 1] = cumulative_[i] + glm::length(points_[i] - from);
      from = points_[i];
    }
  }

  void Apply(float eased, Tween& tween) override {
    const float total = cumulative_.back();
    const float s = std::clamp(eased, 0.0f, 1.0f) * total;
    object_->SetPosition(At(s));
    // A waypoint counts as reached when the distance travelled passes it, either way round.
    const float prev = travelled_;
    travelled_ = s;
    if (!tween.onWaypoint_) return;
    const int n = int(points_.size());
    if (s >= prev) {
      for (int i = 0; i < n && !tween.killed_; ++i)
        if (prev < cumulative_[i + 1] && cumulative_[i + 1] <= s) tween.onWaypoint_(i);
    } else {
      for (int i = n - 1; i >= 0 && !tween.killed_; --i)
        if (s <= cumulative_[i + 1] && cumulative_[i + 1] < prev) tween.onWaypoint_(i);
    }
  }

 private:
  glm::vec3 At(float s) const {
    if (points_.empty()) return start_;
    // cumulative_[i + 1] is the distance to points_[i]; find the segment that holds s.
    const auto it = std::lower_bound(cumulative_.begin() + 1, cumulative_.end(), s);
    const size_t i = std::min(size_t(it - cumulative_.begin()), points_.size()) - 1;
    const glm::vec3 a = i == 0 ? start_ : points_[i - 1];
    const float len = cumulative_[i + 1] - cumulative_[i];
    if (len <= 0) return points_[i];
    return a + (points_[i] - a) * ((s - cumulative_[i]) / len);
  }

  void Rewind() override { travelled_ = -1; }

  Object* object_;
  std::vector<glm::vec3> points_;
  std::vector<float> cumulative_;
  glm::vec3 start_{0.0f};
  float travelled_ = -1;  // below zero, so a first point lying on the start is reached at once
};

TweenTarget::TweenTarget(Object* object) : object_(object), owned_(object != nullptr) {
  if (object) alive_ = static_cast<const Lifetime*>(object)->token();
}

TweenTarget::TweenTarget(Component* component)
    : object_(component ? component->gameObject() : nullptr), owned_(component != nullptr) {
  if (component) alive_ = static_cast<const Lifetime*>(component)->token();
}

Tween::Tween(TweenTarget target, float duration, std::unique_ptr<Tweener> tweener)
    : target_(std::move(target)), duration_(std::max(duration, 0.0f)), tweener_(std::move(tweener)) {}

Tween& Tween::Add(std::unique_ptr<Tween> tween) {
  tween->carry_ = g_updating ? g_carry : 0;
  All().push_back(std::move(tween));
  return *All().back();
}

// Factories ---------------------------------------------------------------------------------

Tween& Tween::Move(Object* object, glm::vec3 to, float duration) {
  return Vector(
      object, [object] { return object->position(); }, [object](glm::vec3 p) { object->SetPosition(p); }, to,
      duration);
}

Tween& Tween::MoveX(Object* object, float x, float duration) {
  return Float(
      object, [object] { return object->position().x; },
      [object](float v) {
        glm::vec3 p = object->position();
        p.x = v;
        object->SetPosition(p);
      },
      x, duration);
}

Tween& Tween::LocalMove(Object* object, glm::vec3 to, float duration) {
  return Vector(
      object, [object] { return object->localPosition(); },
      [object](glm::vec3 p) { object->SetLocalPosition(p); }, to, duration);
}

Tween& Tween::Scale(Object* object, glm::vec3 to, float duration) {
  return Vector(
      object, [object] { return object->localScale(); }, [object](glm::vec3 s) { object->SetLocalScale(s); },
      to, duration);
}

Tween& Tween::Scale(Object* object, float to, float duration) { return Scale(object, glm::vec3(to), duration); }

Tween& Tween::Path(Object* object, std::vector<glm::vec3> points, float duration) {
  return Add(std::make_unique<Tween>(object, duration, std::make_unique<PathTweener>(object, std::move(points))));
}

Tween& Tween::Float(TweenTarget owner, float from, float to, float duration, std::function<void(float)> setter) {
  return Add(std::make_unique<Tween>(std::move(owner), duration,
                                     std::make_unique<ValueTweener<float>>(from, std::move(setter), to)));
}

Tween& Tween::Float(TweenTarget owner, std::function<float()> getter, std::function<void(float)> setter, float to,
                    float duration) {
  return Add(std::make_unique<Tween>(
      std::move(owner), duration, std::make_unique<ValueTweener<float>>(std::move(getter), std::move(setter), to)));
}

Tween& Tween::Vector(TweenTarget owner, std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                     glm::vec3 to, float duration) {
  return Add(std::make_unique<Tween>(
      std::move(owner), duration,
      std::make_unique<ValueTweener<glm::vec3>>(std::move(getter), std::move(setter), to)));
}

// Settings ----------------------------------------------------------------------------------

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  delay_ = std::max(seconds, 0.0f);
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  loops_ = loops == 0 ? 1 : loops;
  loopType_ = type;
  return *this;
}
Tween& Tween::SetUpdate(bool unscaled) {
  unscaled_ = unscaled;
  return *this;
}
Tween& Tween::OnUpdate(Callback fn) {
  onUpdate_ = std::move(fn);
  return *this;
}
Tween& Tween::OnStepComplete(Callback fn) {
  onStepComplete_ = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(Callback fn) {
  onComplete_ = std::move(fn);
  return *this;
}
Tween& Tween::OnWaypointChange(std::function<void(int)> fn) {
  onWaypoint_ = std::move(fn);
  return *this;
}

// Running -----------------------------------------------------------------------------------

bool Tween::alive() const {
  if (killed_) return false;
  if (!target_.owned_) return true;
  return !target_.alive_.expired() && !target_.object_->destroyPendingInHierarchy();
}
bool Tween::active() const { return alive(); }

void Tween::ApplyAt(int loop, float t) {
  const bool backwards = loopType_ == LoopType::Yoyo && loop % 2 == 1;
  tweener_->Apply(Evaluate(ease_, backwards ? 1.0f - t : t), *this);
}

void Tween::Finish() {
  completed_ = true;
  killed_ = true;
  if (auto fn = std::move(onComplete_)) fn();
}

bool Tween::Advance(float dt) {
  if (delay_ > 0) {
    if (dt < delay_) {
      delay_ -= dt;
      return false;
    }
    dt -= delay_;
    delay_ = 0;
  }
  if (!started_) {
    started_ = true;
    tweener_->Start();
  }

  loopTime_ += dt;
  int steps = 0;
  bool done = false;
  float leftover = 0;
  while (loopTime_ + kEpsilon >= duration_) {
    ++completedLoops_;
    ++steps;
    if (loops_ > 0 && completedLoops_ >= loops_) {
      done = true;
      leftover = std::max(loopTime_ - duration_, 0.0f);
      break;
    }
    loopTime_ = std::max(loopTime_ - duration_, 0.0f);
    // Every repetition reaches its end, so a path passes its last waypoint before turning.
    ApplyAt(completedLoops_ - 1, 1.0f);
    if (!alive()) return true;
    if (loopType_ == LoopType::Restart) tweener_->Rewind();
    if (duration_ <= kEpsilon) break;  // an empty repetition plays once a frame at most
  }

  if (done)
    ApplyAt(completedLoops_ - 1, 1.0f);
  else
    ApplyAt(completedLoops_, duration_ > 0 ? loopTime_ / duration_ : 1.0f);

  if (onUpdate_ && alive()) onUpdate_();
  for (int i = 0; i < steps && onStepComplete_ && alive(); ++i) onStepComplete_();
  if (!done || !alive()) return !alive();
  const float savedCarry = g_carry;
  g_carry = leftover;
  Finish();
  g_carry = savedCarry;
  return true;
}

void Tween::Kill(bool complete) {
  if (!alive()) return;
  if (!complete || loops_ < 0) {
    killed_ = true;
    return;
  }
  if (!started_) {
    started_ = true;
    tweener_->Start();
  }
  ApplyAt(loops_ - 1, 1.0f);
  if (alive()) Finish();
}

int Tween::Kill(Object* target, bool complete) {
  if (!target) return 0;
  auto& all = All();
  int killed = 0;
  // Completions may start new tweens on the same object; those are not ours to stop.
  const size_t n = all.size();
  for (size_t i = 0; i < n; ++i) {
    Tween* t = all[i].get();
    if (t->target_.object_ != target || !t->alive()) continue;
    t->Kill(complete);
    ++killed;
  }
  return killed;
}

bool Tween::IsTweening(Object* target) {
  return std::any_of(All().begin(), All().end(),
                     [target](auto& t) { return t->target_.object_ == target && t->alive(); });
}

size_t Tween::count() {
  return size_t(std::count_if(All().begin(), All().end(), [](auto& t) { return t->alive(); }));
}

void Tween::UpdateAll(float dt, float unscaledDt) {
  auto& all = All();
  const size_t existing = all.size();
  g_updating = true;
  // Tweens started during the pass join it: one started by a completion gets the time that
  // completion did not use, so a chain of tweens keeps its rhythm.
  for (size_t i = 0; i < all.size(); ++i) {
    Tween* t = all[i].get();
    if (!t->alive()) {
      t->killed_ = true;
      continue;
    }
    const float step = i >= existing ? t->carry_ : (t->unscaled_ ? unscaledDt : dt);
    if (i >= existing && step <= 0) continue;
    t->Advance(step);
  }
  g_updating = false;
  std::erase_if(all, [](const std::unique_ptr<Tween>& t) { return !t->alive(); });
}

void Tween::Clear() { All().clear(); }

}  // namespace hh
