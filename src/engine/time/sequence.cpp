#include "engine/time/sequence.h"

#include <algorithm>

#include "engine/scene/object.h"

namespace hh {
namespace {
// Sixty frames of 1/60 s add up to a hair under a second in floats; without this slack a round
// wait would end one frame late.
constexpr float kSlack = 1e-4f;
}  // namespace

Sequence& Sequence::Wait(float gameSeconds) {
  steps_.push_back({Kind::WaitGame, gameSeconds});
  return *this;
}
Sequence& Sequence::WaitRealtime(float seconds) {
  steps_.push_back({Kind::WaitReal, seconds});
  return *this;
}
Sequence& Sequence::WaitUntil(std::function<bool()> condition) {
  steps_.push_back({Kind::WaitUntil, 0, std::move(condition)});
  return *this;
}
Sequence& Sequence::Then(std::function<void()> action) {
  steps_.push_back({Kind::Do, 0, nullptr, std::move(action)});
  return *this;
}

bool Sequence::OwnerGone() const {
  Component* owner = owner_.get();
  if (!owner) return true;
  return endsOnDeactivate_ &&
         (!owner->gameObject()->activeInHierarchy() || owner->deactivations() != ownerDeactivations_);
}

bool Sequence::Advance(float dt, float unscaledDt) {
  if (stopped_ || OwnerGone()) return false;
  // The share of this frame not used yet. A game wait that ends mid-frame leaves the rest of the
  // frame, in game and in real time alike, to whatever follows it.
  float left = 1;
  while (next_ < steps_.size() && !stopped_) {
    Step& step = steps_[next_];
    switch (step.kind) {
      case Kind::WaitGame:
      case Kind::WaitReal: {
        const float span = step.kind == Kind::WaitGame ? dt : unscaledDt;
        const float budget = left * span;
        const float need = step.seconds - elapsed_;
        if (budget + kSlack < need) {
          elapsed_ += budget;
          return true;
        }
        if (span > 0) left = std::max(0.0f, left - std::max(need, 0.0f) / span);
        elapsed_ = 0;
        ++next_;
        break;
      }
      case Kind::WaitUntil:
        if (!step.condition || step.condition()) {
          ++next_;
          break;
        }
        return true;
      case Kind::Do: {
        ++next_;
        auto action = step.action;  // the action may add steps and move the vector
        if (action) action();
        if (OwnerGone()) return false;
        break;
      }
    }
    if (next_ >= steps_.size() && repeating_ && !stopped_) {
      next_ = 0;
      steps_[0].seconds = repeatRate_;
      if (repeatRate_ <= 0) return true;  // a zero rate fires once a frame at most
    }
  }
  return !finished();
}

Sequence& Sequences::Start(Component* owner) {
  auto s = std::make_unique<Sequence>();
  s->owner_ = owner;
  if (owner) s->ownerDeactivations_ = owner->deactivations();
  All().push_back(std::move(s));
  return *All().back();
}

void Sequences::StopAll(Component* owner) {
  for (auto& s : All())
    if (s->owner_.get() == owner && s->name_.empty()) s->stopped_ = true;
}

void Sequences::Update(float dt, float unscaledDt) {
  auto& all = All();
  // Sequences started during this pass run from the next frame.
  const size_t n = all.size();
  for (size_t i = 0; i < n; ++i)
    if (!all[i]->Advance(dt, unscaledDt)) all[i]->stopped_ = true;
  std::erase_if(all, [](const std::unique_ptr<Sequence>& s) { return s->stopped_; });
}

void Sequences::Clear() {
  All().clear();
}
size_t Sequences::count() {
  return All().size();
}

void Sequences::Invoke(Component* owner, std::string name, float delay, std::function<void()> call) {
  Sequence& s = Start(owner);
  s.name_ = std::move(name);
  s.endsOnDeactivate_ = false;
  s.Wait(delay).Then(std::move(call));
}

void Sequences::InvokeRepeating(Component* owner, std::string name, float delay, float rate,
                                std::function<void()> call) {
  Sequence& s = Start(owner);
  s.name_ = std::move(name);
  s.endsOnDeactivate_ = false;
  s.repeating_ = true;
  s.repeatRate_ = rate;
  s.Wait(delay).Then(std::move(call));
}

void Sequences::CancelInvoke(Component* owner) {
  for (auto& s : All())
    if (s->owner_.get() == owner && !s->name_.empty()) s->stopped_ = true;
}

void Sequences::CancelInvoke(Component* owner, const std::string& name) {
  for (auto& s : All())
    if (s->owner_.get() == owner && s->name_ == name) s->stopped_ = true;
}

bool Sequences::IsInvoking(Component* owner, const std::string& name) {
  return std::any_of(All().begin(), All().end(),
                     [&](auto& s) { return !s->stopped_ && s->owner_.get() == owner && s->name_ == name; });
}

}  // namespace hh
