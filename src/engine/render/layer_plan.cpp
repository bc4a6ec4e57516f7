#include "engine/render/layer_plan.h"

#include <optional>

namespace hh {

namespace {

using Kind = DrawList::Command::Kind;

constexpr uint64_t kSeed = 0x6a09e667f3bcc909ull;
// Frames running a longer layer must be on offer before the kept one is redrawn to take it.
constexpr int kPatience = 2;

uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  h ^= h >> 31;
  h *= 0xbf58476d1ce4e5b9ull;
  return h ^ (h >> 29);
}

}  // namespace

void LayerPlanner::Analyse(const DrawList& list, Scan& out) {
  const auto& cmds = list.commands();
  const auto& digests = list.CommandDigests();
  const size_t n = cmds.size();
  out.cut.assign(n + 1, 0);
  out.stack.assign(n + 1, kSeed);
  out.head.assign(n + 1, kSeed);
  out.tail.assign(n + 1, kSeed);
  struct Open {
    bool transform;
    uint64_t key;
  };
  std::vector<Open> open;
  int others = 0;  // open groups that are not plain transforms
  uint64_t h = kSeed;
  for (size_t i = 0;; ++i) {
    out.cut[i] = others == 0;
    out.stack[i] = open.empty() ? kSeed : open.back().key;
    out.head[i] = h;
    if (i == n) break;
    h = Mix(h, digests[i]);
    const DrawList::Command& c = cmds[i];
    // Pops close whatever is innermost, as the rasteriser does; what a degenerate transform holds
    // is skipped, so it is no place to cut.
    if (c.closes()) {
      if (!open.empty()) {
        if (!open.back().transform) --others;
        open.pop_back();
      }
    } else if (c.kind == Kind::PushTransform && !c.transform.Degenerate()) {
      open.push_back({true, Mix(out.stack[i], digests[i])});
    } else if (c.opens()) {
      open.push_back({false, 0});
      ++others;
    }
  }
  for (size_t i = n; i-- > 0;) out.tail[i] = Mix(out.tail[i + 1], digests[i]);
}

size_t LayerPlanner::DrawingCommands(const DrawList& list, size_t first, size_t last) {
  size_t count = 0;
  for (size_t i = first; i < last; ++i)
    if (!list.commands()[i].opens() && !list.commands()[i].closes()) ++count;
  return count;
}

std::vector<Affine2> LayerPlanner::OpenTransforms(const DrawList& list, size_t index) {
  // Every group counts, so a pop closes the right one; at a cut only transforms are left.
  std::vector<std::optional<Affine2>> open;
  const auto& cmds = list.commands();
  for (size_t i = 0; i < index && i < cmds.size(); ++i) {
    if (cmds[i].closes() && !open.empty())
      open.pop_back();
    else if (cmds[i].kind == Kind::PushTransform)
      open.push_back(cmds[i].transform);
    else if (cmds[i].opens())
      open.push_back(std::nullopt);
  }
  std::vector<Affine2> out;
  for (const auto& t : open)
    if (t) out.push_back(*t);
  return out;
}

void LayerPlanner::Forget() {
  belowCount_ = aboveCount_ = 0;
  belowKey_ = aboveKey_ = 0;
  belowGrowth_ = aboveGrowth_ = 0;
  lastDigests_.clear();
  lastStack_.clear();
  lastCut_.clear();
}

LayerPlanner::Plan LayerPlanner::Next(const DrawList& list, glm::ivec2 size, uint32_t variant) {
  Analyse(list, scan_);
  const auto& digests = list.CommandDigests();
  const size_t n = digests.size(), lastN = lastDigests_.size();
  const uint64_t frameKey = Mix(Mix(Mix(kSeed, uint32_t(size.x)), uint32_t(size.y)), variant);
  auto belowKey = [&](size_t count) { return Mix(frameKey, scan_.head[count]); };
  auto aboveKey = [&](size_t start) { return Mix(Mix(frameKey, scan_.tail[start]), scan_.stack[start]); };

  // What this frame shares with the last one drawn, from the front and from the back.
  size_t same = 0;
  while (same < n && same < lastN && digests[same] == lastDigests_[same]) ++same;
  size_t sameTail = 0;
  while (sameTail < n && sameTail < lastN && digests[n - 1 - sameTail] == lastDigests_[lastN - 1 - sameTail])
    ++sameTail;
  size_t belowOffer = same;
  while (belowOffer > 0 && !scan_.cut[belowOffer]) --belowOffer;
  if (DrawingCommands(list, 0, belowOffer) < 2) belowOffer = 0;  // a background alone is no saving

  Plan plan;
  const bool belowKept =
      belowCount_ > 0 && belowCount_ <= n && scan_.cut[belowCount_] && belowKey(belowCount_) == belowKey_;
  if (belowKept) {
    plan.below = belowCount_;
    belowGrowth_ = belowOffer > belowCount_ ? belowGrowth_ + 1 : 0;
    if (belowGrowth_ >= kPatience) {
      plan.below = belowOffer;
      plan.redrawBelow = true;
    }
  } else if (belowOffer > 0) {
    plan.below = belowOffer;
    plan.redrawBelow = true;
  }
  if (plan.redrawBelow) {
    belowCount_ = plan.below;
    belowKey_ = belowKey(plan.below);
    belowGrowth_ = 0;
  } else if (!belowKept) {
    belowCount_ = 0;
  }

  // The upper layer starts where the same transforms are open as at its place in the last frame.
  size_t aboveOffer = n;
  for (size_t i = std::max(n - sameTail, plan.below); i < n; ++i) {
    const size_t last = lastN - (n - i);
    if (scan_.cut[i] && lastCut_[last] && scan_.stack[i] == lastStack_[last]) {
      aboveOffer = i;
      break;
    }
  }
  if (DrawingCommands(list, aboveOffer, n) == 0) aboveOffer = n;

  plan.above = n;
  const size_t keptStart = n - std::min(aboveCount_, n);
  const bool aboveKept = aboveCount_ > 0 && aboveCount_ <= n && keptStart >= plan.below &&
                         scan_.cut[keptStart] && aboveKey(keptStart) == aboveKey_;
  if (aboveKept) {
    plan.above = keptStart;
    aboveGrowth_ = aboveOffer < keptStart ? aboveGrowth_ + 1 : 0;
    if (aboveGrowth_ >= kPatience) {
      plan.above = aboveOffer;
      plan.redrawAbove = true;
    }
  } else if (aboveOffer < n) {
    plan.above = aboveOffer;
    plan.redrawAbove = true;
  }
  if (plan.redrawAbove) {
    aboveCount_ = n - plan.above;
    aboveKey_ = aboveKey(plan.above);
    aboveGrowth_ = 0;
  } else if (!aboveKept) {
    aboveCount_ = 0;
  }

  lastDigests_ = digests;
  lastStack_ = scan_.stack;
  lastCut_ = scan_.cut;
  return plan;
}

}  // namespace hh
