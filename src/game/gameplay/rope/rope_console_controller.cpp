/*
 * Steers the free end of the rope with one finger at a time. The touch callbacks only set a
 * target, ropeNavigatorPosition, and Update moves the rope towards it by at most maxDragPerFrame,
 * then turns the end to follow the line. A NaN target means there is nothing to move to. Letting
 * go over the goal sends the character down the rope and takes control away from the player.
 */
#include "game/gameplay/rope/rope_console_controller.h"

#include <cmath>
#include <exception>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/base/log.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/object.h"
#include "engine/time/time.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_manager.h"
#include "game/gameplay/draw/end_point.h"
#include "game/gameplay/rope/character_controller.h"
#include "game/gameplay/rope/home_controller.h"
#include "game/gameplay/rope/level_controller.h"
#include "game/gameplay/rope/rope_controller.h"

namespace hh::game {
namespace {

// Looked up afresh on each use and null when no level is running, since a level can be recycled in
// the middle of a touch.
RopeRescue::LevelController* Level() {
  GameManager* gm = GameManager::instance();
  return gm ? gm->currentRopeLevel.get() : nullptr;
}

// Comparisons with NaN are false, so this turns away NaN as well as distant points.
bool Sane(glm::vec2 p) {
  return std::abs(p.x) < RopeController::kFarAway && std::abs(p.y) < RopeController::kFarAway;
}

}  // namespace

// What one touch remembers between its callbacks. The deltas hold the gap between finger and rope
// end at the start; pickStatus is 0 while the touch steers and -1 before and after.
struct RopeConsoleController::TouchState {
  std::weak_ptr<MultipleTouchController::Touch> touch;
  glm::vec2 ScreenStartPosition{0};
  float deltaX = 0, deltaY = 0;
  glm::vec2 currentNavPosition{0};
  int pickStatus = -1;
  std::function<void()> _stopTouch;
};

void RopeConsoleController::SetUp() {
  MultipleTouchBehaviour::SetUp();
  mainCamera = Camera::main();
  currentTouch.reset();
  multiTouchController.registerNewTouch = [this](const MultipleTouchController::TouchRef& t) {
    OnNewTouch(t);
  };
}

void RopeConsoleController::OnNewTouch(const MultipleTouchController::TouchRef& t) {
  auto state = std::make_shared<TouchState>();
  state->touch = t;
  if (RopeRescue::LevelController* level = Level())
    if (RopeController* rope = level->rope.get()) state->currentNavPosition = rope->GetNavigatorPosition();
  // The callbacks are stored in the touch itself, so a strong reference here would keep it alive
  // forever.
  std::weak_ptr<MultipleTouchController::Touch> weak = t;
  auto isCurrent = [this, weak] {
    auto touch = weak.lock();
    return touch && touch == currentTouch;
  };
  auto world = [this](glm::vec2 p) {
    Camera* camera = mainCamera ? mainCamera.get() : Camera::main();
    // Without a camera the result is NaN, which Sane then rejects.
    if (!camera) return glm::vec2(std::numeric_limits<float>::quiet_NaN());
    return glm::vec2(camera->ScreenToWorldPoint({p, 0}));
  };

  t->onTouchStart = [this, state, t = weak, world](glm::vec2 p) {
    // The first touch keeps control: further fingers are ignored until it is let go.
    if (currentTouch || !canControl) return;
    const glm::vec2 W = world(p);
    if (!Sane(W)) {
      Report("Rope: a touch off the level (not a number, or too far away) is ignored");
      return;
    }
    currentTouch = t.lock();
    state->ScreenStartPosition = p;
    state->pickStatus = 0;
    // Keeping the gap stops the rope end from jumping under the finger. With the finger at (3, 2)
    // and the end at (1, 1) the gap is (2, 1), so a drag to (5, 2) aims at (3, 1).
    state->deltaX = W.x - state->currentNavPosition.x;
    state->deltaY = W.y - state->currentNavPosition.y;
    if (RopeRescue::LevelController* level = Level()) level->ActiveHint(false);
    stopTouch = [weak = std::weak_ptr<TouchState>(state)] {
      if (auto s = weak.lock(); s && s->_stopTouch) s->_stopTouch();
    };
  };

  t->onDragging = [this, state, isCurrent, world](glm::vec2 p) {
    if (!isCurrent() || !canControl) return;
    const glm::vec2 W = world(p);
    if (!Sane(W)) {
      Report("Rope: a drag off the level (not a number, or too far away) is ignored");
      return;
    }
    ropeNavigatorPosition = {W.x - state->deltaX, W.y - state->deltaY};
    RopeRescue::LevelController* level = Level();
    if (!level) return;
    if (HomeController* home = level->home.get()) {
      HomeAdmissionPoint* admission = home->admissionPoint.get();
      // Inside the admission circle the target snaps to its centre and the rope counts as
      // connected; any drag outside clears that again.
      if (admission && admission->isFit(ropeNavigatorPosition)) {
        ropeNavigatorPosition = glm::vec2(admission->gameObject()->position());
        home->SetConnectedRope(level->rope.get());
      } else {
        home->SetConnectedRope(nullptr);
      }
    }
    if (RopeController* rope = level->rope.get(); rope && level->endPoint) {
      // Tests where the rope end really is, not the target, because the end may lag several frames
      // behind the finger. The release below uses the same test.
      if (isPickAtGoal(rope->GetNavigatorPosition()))
        level->endPoint->ShowHint();
      else
        level->endPoint->HideHint();
    }
  };

  t->onTouchEnd = [this, isCurrent](glm::vec2) {
    if (!isCurrent()) return;
    // A release must always let go of the touch, or no later touch could ever steer: the level
    // may be gone already (recycled while the finger was down).
    RopeRescue::LevelController* level = Level();
    RopeController* rope = level ? level->rope.get() : nullptr;
    if (canControl && rope && isPickAtGoal(rope->GetNavigatorPosition())) {
      GameManager::Instance()->canControlUI = false;
      Debug::Log("Release people");
      if (level->endPoint) level->endPoint->HideHint();
      // Step does not look at canControl, so the rope end still travels to this target after
      // control is gone.
      if (level->goal) ropeNavigatorPosition = glm::vec2(level->goal->position());
      const std::vector<glm::vec3> positions = rope->GetPositions();
      if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound("RopeInteract", false, 0, 1);
      // The slide takes 5 milliseconds per stretch between points: 101 points give 0.5 seconds.
      if (level->character) level->character->Move(positions, float(positions.size() - 1) * 0.005f);
      canControl = false;
    }
    stopTouch();
  };

  // Weak: the state owns this action, and the touch's callbacks own the state.
  std::weak_ptr<TouchState> weakState = state;
  // Frees currentTouch so that the next touch can steer; a touch that is no longer current changes
  // nothing.
  state->_stopTouch = [this, weakState, isCurrent] {
    if (!isCurrent()) return;
    currentTouch.reset();
    if (auto s = weakState.lock()) s->pickStatus = -1;
    stopTouch = [] {};
  };
}

void RopeConsoleController::StopTouch() {
  // The action may replace itself while it runs.
  auto action = stopTouch;
  if (action) action();
}

bool RopeConsoleController::isPickAtGoal(glm::vec2 p) const {
  Collider2D* hit = Physics2D::OverlapCircle(p, kGoalRadius, layermaskTarget);
  return hit && hit->CompareTag("EndPoint");
}

void RopeConsoleController::OnEnable() {
  // A target left from the last level must not pull the new level's rope.
  ropeNavigatorPosition = glm::vec2(std::numeric_limits<float>::quiet_NaN());
  // Lets a warning already given in the last level be logged again in this one.
  lastReport_.clear();
}

// An exception from the rope costs the rest of this frame's step and is logged, but does not leave
// Update.
void RopeConsoleController::Update() {
  try {
    Step();
  } catch (const std::exception& e) {
    Report(e.what());
  }
}

// Covers long drags in pieces: with a limit of 0.3, a target 1 unit away takes three full steps
// and a last one of 0.1 that lands exactly on it.
void RopeConsoleController::Step() {
  RopeRescue::LevelController* level = Level();
  RopeController* rope = level ? level->rope.get() : nullptr;
  if (!rope || std::isnan(ropeNavigatorPosition.x)) return;
  const glm::vec2 C = rope->GetNavigatorPosition();
  const glm::vec2 d = ropeNavigatorPosition - C;
  const float len = glm::length(d);
  if (len <= maxDragPerFrame) {
    const glm::vec2 target = ropeNavigatorPosition;
    // Consumed before the move, so a move that fails does not fail again every frame.
    ropeNavigatorPosition = glm::vec2(std::numeric_limits<float>::quiet_NaN());
    rope->SetNavigatorPosition(target);
    rope->hasPicked = true;
  } else {
    const glm::vec2 u = len > 0.00001f ? d / len : glm::vec2(0);
    rope->SetNavigatorPosition(C + u * maxDragPerFrame);
    rope->hasPicked = true;
  }
  Turn();
}

void RopeConsoleController::Turn() {
  RopeRescue::LevelController* level = Level();
  RopeController* rope = level ? level->rope.get() : nullptr;
  LineRenderer* line = rope ? rope->line.get() : nullptr;
  RopeNavigatorController* nav = rope ? rope->navigator.get() : nullptr;
  if (!line || !nav) return;
  const int n = line->positionCount();
  if (n < 2) throw RopeError("Rope: the line has fewer than two positions, so the end cannot turn");
  // A is the last point of the line and B its neighbour, so v points from the end back along the
  // rope. A neighbour straight above gives 90 - 90 = 0 degrees, one to the right -90.
  const glm::vec3 A = line->GetPosition(n - 1), B = line->GetPosition(n - 2);
  const glm::vec2 v{B.x - A.x, B.y - A.y};
  // Two points in the same place give no direction, so the end keeps its present turn.
  if (glm::length(v) <= 0.00001f) return;
  // Local up along v, forward on the view axis: a turn about z.
  const float angle = std::atan2(v.y, v.x) - glm::half_pi<float>();
  const glm::quat wanted = glm::angleAxis(angle, glm::vec3(0, 0, 1));
  Object* o = nav->CacheTransform();
  const glm::quat current = o->rotation();
  // A quaternion and its negative are the same rotation, hence the absolute value; the cap keeps
  // rounding from pushing acos out of its range.
  const float dot = std::min(1.0f, std::abs(glm::dot(current, wanted)));
  if (dot > 0.999999f) {
    o->SetRotation(wanted);
    return;
  }
  // The dot product is the cosine of half the angle between the rotations: about 0.7071 means 90
  // degrees.
  const float degrees = glm::degrees(2 * std::acos(dot));
  if (degrees == 0) {
    o->SetRotation(wanted);
    return;
  }
  // The fraction is this frame's allowed turn over the turn left, capped at 1 to prevent
  // overshoot: 9 allowed of 90 gives 0.1.
  o->SetRotation(
      glm::slerp(current, wanted, std::min(1.0f, kTurnDegreesPerSecond * Time::deltaTime() / degrees)));
}

// Drops only a repeat of the latest message, so a fault that recurs each frame logs once, while
// two alternating messages are both logged every time.
void RopeConsoleController::Report(const std::string& message) {
  if (message == lastReport_) return;
  lastReport_ = message;
  Debug::LogWarning(message);
}

}  // namespace hh::game
