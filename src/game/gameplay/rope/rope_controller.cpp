/*
 * Keeps the rope as a list of points from the anchor, at index 0, to the movable end, and bends it
 * around obstacles. Init lays the anchor and must come before any move. SetNavigatorPosition asks
 * GetHemPosition for a reachable place, walks the end there in small steps, and at each step lays
 * the rope straight again from the first point the end can see. Lengths and the drawn line are
 * brought up to date once, after the last step. Physics casts choose the place, while the outline
 * snapshots decide what blocks a view.
 */
#include "game/gameplay/rope/rope_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/line_renderer.h"
#include "engine/scene/object.h"
#include "game/core/game_manager.h"
#include "game/gameplay/rope/level_controller.h"

namespace hh::game {
namespace {

constexpr float kDeg = 57.29578f;
constexpr float kRad = 0.017453292f;

glm::vec2 Unit(glm::vec2 v) {
  const float len = glm::length(v);
  return len > 0.00001f ? v / len : glm::vec2(0);
}

// The angle between two vectors in degrees, 0 for a zero vector.
float AngleBetween(glm::vec2 a, glm::vec2 b) {
  const float den = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (den < 1e-15f) return 0;
  return float(std::acos(std::clamp(double(glm::dot(a, b) / den), -1.0, 1.0))) * kDeg;
}

// How far to stay off a surface: 0.01 head-on, 0.2 grazing.
float BackOff(glm::vec2 direction, glm::vec2 normal, float limit) {
  // phi folds the angle so that a normal facing either way counts alike. Head-on, phi is 0, k is 1
  // and the result is 0.2 - 0.19 = 0.01; at 45 degrees, k is about 0.707 and the result about
  // 0.066. The limit caps it, so a sweep of 0.005 backs off by at most 0.005.
  const float theta = AngleBetween(direction, normal);
  const float phi = theta < 90 ? theta : 180 - theta;
  const float k = std::sin((90 - phi) * kRad);
  const float back = k < 0 ? 0.2f : 0.2f - 0.19f * std::min(k, 1.0f);
  return std::min(back, limit);
}

bool Finite(glm::vec2 p, float limit) {
  return std::abs(p.x) < limit && std::abs(p.y) < limit;  // false for NaN too
}

std::string Where(glm::vec2 p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

}  // namespace

void RopeController::Awake() {
  instance = this;
}

const PolyFunc::Colls& RopeController::colls() const {
  // The level the rope belongs to is the game manager's current one whenever a player plays it;
  // asking our own level first lets a tool play a level the game manager never loaded.
  if (!level_) level_ = GetComponentInParent<RopeRescue::LevelController>();
  if (RopeRescue::LevelController* level = level_.get()) return level->colls;
  if (GameManager* gm = GameManager::instance())
    if (RopeRescue::LevelController* level = gm->currentRopeLevel.get()) return level->colls;
  // With no level at all, the rope uses outlines of its own.
  return ownColls;
}

glm::vec2 RopeController::GetNavigatorPosition() const {
  RopeNavigatorController* nav = navigator.get();
  return nav ? glm::vec2(nav->CacheTransform()->position()) : glm::vec2(0);
}

void RopeController::PlaceNavigator(glm::vec2 p) {
  if (RopeNavigatorController* nav = navigator.get()) nav->CacheTransform()->SetPosition({p, 0});
}

void RopeController::Init(glm::vec2 navigatorPosition) {
  // The anchor goes where the navigator stands now, so the navigator must be in place before Init
  // is called. The list is appended to, not cleared, and is expected to be empty.
  points.points.push_back({0, GetNavigatorPosition(), false, 0, 0});
  UpdatePointIndex();
  SetNavigatorPosition(navigatorPosition);
}

void RopeController::SetNavigatorPosition(glm::vec2 W) {
  // All three checks come before the first change, so a refused target leaves the rope as it was.
  if (!Finite(W, kFarAway)) throw RopeError("Rope: the target " + Where(W) + " is not a place in the level");
  if (points.points.empty()) throw RopeError("Rope: moved before Init laid its anchor");
  if (!(DragDistance > 0) || !(segmentDistance > 0))
    throw RopeError("Rope: DragDistance and segmentDistance must be greater than 0");
  naviPos = W;
  const glm::vec2 N = GetNavigatorPosition();
  // The sweep is a fifth wider than the side runs tested below, which leaves them some room beside
  // a surface.
  const glm::vec2 H = GetHemPosition(N, lineWidth2 * 1.2f, W, hemDistance);
  const PolyFunc::Colls& obstacles = colls();
  // If the way to the chosen place is blocked, neither the end nor the points move.
  if (!PolyFunc::isStraight(N, H, lineWidth2, obstacles)) return;

  auto firstFree = [this] {
    RopePoint::Point* fp = getFirstFreePoint();
    if (!fp) throw RopeError("Rope: the end lost sight of the rope's last point");
    return fp;
  };
  int minIndex = firstFree()->index;
  const float b = glm::length(H - N);
  const glm::vec2 u = b > 0.00001f ? (H - N) / b : glm::vec2(0);
  // Short steps let the rope catch on corners it passes. With a DragDistance of 0.1 and a way of
  // 0.25, the end stops at 0.1 and 0.2, and the placement after the loop covers the rest exactly.
  for (float s = DragDistance; s < b; s += DragDistance) {
    PlaceNavigator(N + u * s);
    RopePoint::Point* fp = firstFree();
    // Read before the call below, which may append to the list and leave fp dangling.
    const int index = fp->index;
    RePositionPoint(fp);
    minIndex = std::min(minIndex, index);
  }
  PlaceNavigator(H);
  RopePoint::Point* fp = firstFree();
  const int index = fp->index;
  RePositionPoint(fp);
  // Must come before UpdateLine, which scrolls the texture by the total length.
  updateLength();
  // Points below the lowest index touched in any step have not moved, so the line is rewritten
  // from there on.
  UpdateLine(std::min(minIndex, index));
}

// Returns the lowest point of the unbroken visible stretch at the end of the rope. With 10 points,
// if 9 to 6 are seen and 5 is blocked, the answer is point 6, even if point 2 is in view again;
// jumping to it would undo the bend around an obstacle. Null means the list is empty or its last
// point is hidden. The pointer holds until the list next grows.
RopePoint::Point* RopeController::getFirstFreePoint() {
  const glm::vec2 P = GetNavigatorPosition();
  const PolyFunc::Colls& obstacles = colls();
  auto& list = points.points;
  const int n = int(list.size());
  // Walked from the end in runs of points: only the snapshots near the box of a run and the end
  // can block a view from it, so a long rope out in the open costs a few box tests a run
  // instead of every snapshot for every point. The points are asked in the same order as ever.
  for (int top = n - 1; top >= 0; top -= kFreeRun) {
    const int bottom = std::max(0, top - kFreeRun + 1);
    glm::vec2 lo = P, hi = P;
    for (int j = bottom; j <= top; ++j) {
      lo = glm::min(lo, list[size_t(j)].position);
      hi = glm::max(hi, list[size_t(j)].position);
    }
    PolyFunc::CollectNearby(lo, hi, lineWidth2, obstacles, nearby_);
    for (int j = top; j >= bottom; --j)
      if (!PolyFunc::isStraight(P, list[size_t(j)].position, lineWidth2, nearby_))
        return j + 1 < n ? &list[size_t(j + 1)] : nullptr;
  }
  return n ? &list[0] : nullptr;
}

void RopeController::RePositionPoint(RopePoint::Point* fp) {
  if (!fp) return;
  // The point before fp is the one the end could not see, so the rope bends there.
  if (fp->index > 0) points.points[fp->index - 1].isCollided = true;
  RePositionFreePoint(fp);
  UpdatePointIndex();
}

void RopeController::RePositionFreePoint(RopePoint::Point* fp) {
  // Copies: appending below may move the list, and fp with it.
  const glm::vec2 F = fp->position;
  const int i = fp->index;
  const glm::vec2 P = GetNavigatorPosition();
  const float c = glm::length(P - F);
  const glm::vec2 u = c > 0.00001f ? (P - F) / c : glm::vec2(0);
  auto& list = points.points;
  // Counted in double and compared this way round, so a huge run cannot overflow an int and NaN is
  // refused. It comes before any point is moved.
  const double needed = double(i) + 2 + double(c) / double(segmentDistance);
  if (!(needed <= kMaxPoints))
    throw RopeError("Rope: a straight run of " + std::to_string(c) +
                    " units would make the rope longer than " + std::to_string(kMaxPoints) +
                    " points; move refused");

  int e = 1;
  for (; i + e < int(list.size()); ++e) {
    // Reuses old points first, then appends. With segmentDistance 0.1 and c = 0.25, the points
    // after fp lie at 0, 0.1 and 0.2 from it, and the next one at the end itself. If that one is
    // an old point, the surplus behind it is cut off.
    const float f = segmentDistance * float(e - 1);
    RopePoint::Point& p = list[size_t(i + e)];
    p.isCollided = false;
    if (c < f) {
      p.position = P;
      RemovePoints(i + e + 1);
      return;
    }
    p.position = F + u * f;
  }
  for (; segmentDistance * float(e - 1) <= c; ++e)
    list.push_back({int(list.size()), F + u * (segmentDistance * float(e - 1)), false, 0, 0});
  list.push_back({int(list.size()), P, false, 0, 0});
}

void RopeController::RemovePoints(int fromIndex) {
  auto& list = points.points;
  if (fromIndex < 0) fromIndex = 0;
  if (fromIndex < int(list.size())) list.erase(list.begin() + fromIndex, list.end());
}

void RopeController::UpdatePointIndex() {
  auto& list = points.points;
  for (size_t k = 0; k < list.size(); ++k) list[k].index = int(k);
}

void RopeController::updateLength() {
  auto& list = points.points;
  float sum = 0;
  // Point 0 keeps the zeros Init gave it. Points at 0, 0.1 and 0.25 along a straight rope get
  // segment lengths 0.1 and 0.15 and distances 0.1 and 0.25.
  for (size_t k = 1; k < list.size(); ++k) {
    list[k].segmentLength = glm::length(list[k - 1].position - list[k].position);
    sum += list[k].segmentLength;
    list[k].pointDistance = sum;
  }
  points.totalLength = sum;
}

void RopeController::UpdateLine(int startIndex) {
  LineRenderer* l = line.get();
  if (!l) return;
  const auto& list = points.points;
  const int count = int(list.size());
  l->SetPositionCount(count);
  if (count == 0) return;
  l->SetPosition(0, {list[0].position, 0});
  // Relies on the line still holding the right positions below startIndex.
  for (int k = std::max(startIndex, 1); k < count; ++k) l->SetPosition(k, {list[size_t(k)].position, 0});
  if (const Texture* tex = l->material.mainTexture.get(); tex && tex->width > 0 && l->widthMultiplier != 0) {
    const float tile = 1 / (float(tex->height) / float(tex->width) / l->widthMultiplier);
    l->material.mainTextureOffset = {-points.totalLength / tile, 0};
  }
}

std::vector<glm::vec3> RopeController::GetPositions() const {
  LineRenderer* l = line.get();
  return l ? l->GetPositions() : std::vector<glm::vec3>{};
}

float RopeController::GetWidth() const {
  LineRenderer* l = line.get();
  return l ? l->startWidth : 0;
}

float RopeController::vector2ToAngle(glm::vec2 v) {
  // Degrees counter-clockwise from the x axis, from 0 up to 360: (1, 0) gives 0, (0, 1) gives 90,
  // (-1, 0) gives 180 and (0, -1) gives 270. A zero vector gives 90.
  float a = std::atan2(v.x, v.y) * kDeg;
  if (v.x < 0) a += 360;
  a -= 90;
  a = a <= -360 ? -a - 360 : -a;
  if (a < 0) a += 360;
  return a;
}

float RopeController::normalizedAngle(float angle) {
  // fmod keeps the sign, so -30 stays -30 and needs the 360 added to become 330.
  float r = std::fmod(angle, 360.0f);
  if (r < 0) r += 360;
  return r;
}

RaycastHit2D RopeController::cast(glm::vec2 from, float radius, glm::vec2 to) const {
  return Physics2D::CircleCast(from, radius, to - from, glm::length(to - from));
}

glm::vec2 RopeController::GetHemPosition(glm::vec2 F, float r, glm::vec2 T, float h) {
  // INT_MIN marks a mask not yet set. It is filled once, so a later change of layermaskObstacle
  // does not reach it.
  if (hemLayerMask == INT_MIN) hemLayerMask = layermaskObstacle;
  const glm::vec2 D = T - F;
  const float dist = glm::length(D);
  const RaycastHit2D hit = Physics2D::CircleCast(F, r, D, dist, hemLayerMask);
  if (!hit) return T;
  const glm::vec2 N1 = hit.normal, C1 = hit.centroid;
  const float back1 = BackOff(D, N1, dist);
  const glm::vec2 O = C1 + back1 * Unit(F - C1);
  const glm::vec2 V = T - O;
  // The angle from the surface direction G to the way still to go. On a floor with normal (0, 1)
  // and V = (1, -1), it is 270 - 315 + 90 = 45; with V = (0, 1) it is 270, so the target lies
  // above the floor.
  const float t = normalizedAngle(vector2ToAngle(-N1) - vector2ToAngle(V) + 90);
  if (std::abs(t) > 180) return T;  // the target is on the open side of the surface

  const float w = glm::length(V);
  const float proj = w * std::cos(t * kRad);
  // Slides along the surface by the part of V that runs along it, at most h. In the floor example
  // proj is 1, so an h of 0.3 moves the end 0.3 to the right.
  float slide = std::min(h, std::abs(proj));
  if (proj < 0) slide = -slide;
  const glm::vec2 G{N1.y, -N1.x};
  const glm::vec2 Gu = Unit(G);
  const RaycastHit2D hit2 = Physics2D::CircleCast(O, r, G, slide, hemLayerMask);
  if (!hit2) return O + slide * Gu;
  // A second surface ends the slide: the end rests just short of it and does not slide again in
  // this move.
  const float back2 = BackOff(G, hit2.normal, w);
  return hit2.centroid + back2 * Unit(O - hit2.centroid);
}

}  // namespace hh::game
