/*
 * Keeps the enabled detectors in one static list sorted by invokeOrder and lets just the last
 * entry answer an Escape press. Enabling and disabling move a detector in and out of the list, and
 * a shared frame number marks a press as answered.
 */
#include "game/toolkit/escape_detector.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/runtime/run_state.h"
#include "engine/time/time.h"

namespace hh::game {

void EscapeDetector::OnEnable() {
  Remove();
  escapers_.push_back(this);
  // Stable, so with orders 0 and 10 listed, a new 10 lands last and answers first.
  std::stable_sort(escapers_.begin(), escapers_.end(), [](const EscapeDetector* a, const EscapeDetector* b) {
    return a->invokeOrder < b->invokeOrder;
  });
}

void EscapeDetector::OnDisable() {
  Remove();
}

void EscapeDetector::OnDestroy() {
  Remove();
}

void EscapeDetector::Remove() {
  escapers_.erase(std::remove(escapers_.begin(), escapers_.end(), this), escapers_.end());
  if (escapers_.empty()) answeredFrame_ = -1;  // the next world counts its frames afresh
}

void EscapeDetector::Update() {
  if (!Input::GetKeyDown(KeyCode::Escape)) return;
  if (escapers_.empty() || escapers_.back() != this) return;
  if (answeredFrame_ == Time::frameCount()) return;
  answeredFrame_ = Time::frameCount();
  RunState::OnReset([] { answeredFrame_ = -1; });
  onEscape.Invoke();
}

}  // namespace hh::game
