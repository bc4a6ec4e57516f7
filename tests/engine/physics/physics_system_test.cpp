/*
 * Runs small scenes through the physics step and compares the trigger and collision messages they
 * produce, order included, with written-out lists. Helpers place circles and boxes, each with a
 * component that appends what it hears to one log shared by the fixture; a test then moves,
 * disables or destroys objects, steps the engine and takes the log. Since taking also empties it,
 * each check covers just what happened since the one before. Objects created earlier are usually
 * named first in the expected lists, so the order of creation in a test matters.
 */
#include "engine/physics/physics_system.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"

namespace hh {
namespace {

// Writes every message it gets as "receiver>kind:other".
class Recorder : public Component {
 public:
  explicit Recorder(std::vector<std::string>* log) : log_(log) {}
  // Optional hook that lets a test change the scene from inside a message; when empty it is
  // skipped.
  std::function<void(Collider2D&)> onTriggerEnter;

  void OnTriggerEnter2D(Collider2D& other) override {
    Write("TriggerEnter", other);
    // Called after the write, so the enter stands in the log before any exits that the hook itself
    // causes.
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerStay2D(Collider2D& other) override { Write("TriggerStay", other); }
  void OnTriggerExit2D(Collider2D& other) override { Write("TriggerExit", other); }
  void OnCollisionEnter2D(const Collision2D& c) override {
    Write("CollisionEnter", *c.collider);
    // Copied so that a test can look at the contacts after the step has returned.
    lastContacts = c.contacts;
    // The two colliders are seen from the receiver: collider is the other side, otherCollider its
    // own.
    EXPECT_EQ(c.otherCollider->gameObject(), gameObject());
  }
  void OnCollisionStay2D(const Collision2D& c) override { Write("CollisionStay", *c.collider); }
  void OnCollisionExit2D(const Collision2D& c) override {
    Write("CollisionExit", *c.collider);
    // An exit has no touching points left to report.
    EXPECT_EQ(c.contactCount(), 0);
  }
  std::vector<ContactPoint2D> lastContacts;

 private:
  void Write(const char* kind, Collider2D& other) {
    log_->push_back(gameObject()->name() + ">" + kind + ":" + other.gameObject()->name());
  }
  // Not owned. It points at the fixture's log, which has to outlive the component.
  std::vector<std::string>* log_;
};

constexpr float kStep = 0.02f;  // one frame of exactly one fixed step

class PhysicsSystemTest : public ::testing::Test {
 protected:
  void SetUp() override { Debug::SetStderrEcho(false); }

  Object* Trigger(const char* name, glm::vec2 at, float radius = 0.25f) {
    Object* o = Object::Create(name);
    o->SetPosition({at, 0});
    auto* c = o->AddComponent<CircleCollider2D>();
    c->SetRadius(radius);
    c->SetIsTrigger(true);
    o->AddComponent<Recorder>(&log);
    return o;
  }
  // Solid unless asked otherwise, in contrast to Trigger. The size is the full width and height,
  // so a 0.5 box reaches 0.25 to each side of its position.
  Object* Box(const char* name, glm::vec2 at, glm::vec2 size, bool trigger = false) {
    Object* o = Object::Create(name);
    o->SetPosition({at, 0});
    auto* b = o->AddComponent<BoxCollider2D>();
    b->SetSize(size);
    b->SetIsTrigger(trigger);
    o->AddComponent<Recorder>(&log);
    return o;
  }
  std::vector<std::string> Take() { return std::exchange(log, {}); }

  // Declared before the engine and so destroyed after it: recorders that die with the engine still
  // have a log to point to.
  std::vector<std::string> log;
  Engine engine;
};

using Log = std::vector<std::string>;

TEST_F(PhysicsSystemTest, TriggerEntersOncePerOverlapThenStaysThenExits) {
  // The circle spans -1.25 to -0.75 and the trap begins at -0.25, so the first step finds no
  // overlap.
  Object* player = Trigger("player", {-1, 0});
  Box("trap", {0, 0}, {0.5f, 0.5f});
  engine.Step(kStep);
  EXPECT_EQ(Take(), Log{});

  // The circle's right edge is now at -0.4 + 0.25 = -0.15, past the trap's left edge at -0.25. One
  // trigger in the pair is enough: the trap is solid and still hears it.
  player->SetPosition({-0.4f, 0, 0});  // touching now
  engine.Step(kStep);
  EXPECT_EQ(Take(), (Log{"player>TriggerEnter:trap", "trap>TriggerEnter:player"}));
  // The player's circle ends at -0.15, so the collider found at the origin can only be the trap.
  EXPECT_TRUE(player->GetComponent<Collider2D>()->IsTouching(*Physics2D::OverlapPoint({0, 0})));
  player->SetPosition({-0.3f, 0, 0});
  engine.Step(kStep);
  engine.Step(kStep);
  EXPECT_EQ(Take(), (Log{"player>TriggerStay:trap", "trap>TriggerStay:player", "player>TriggerStay:trap",
                         "trap>TriggerStay:player"}));
  player->SetPosition({-1, 0, 0});
  engine.Step(kStep);
  EXPECT_EQ(Take(), (Log{"player>TriggerExit:trap", "trap>TriggerExit:player"}));
  engine.Step(kStep);
  EXPECT_EQ(Take(), Log{});
  player->SetPosition({0, 0, 0});  // a second overlap is a second enter
  engine.Step(kStep);
  EXPECT_EQ(Take(), (Log{"player>TriggerEnter:trap", "trap>TriggerEnter:player"}));

  // Slow frames run no step, fast ones several: one message per step, none between.
  engine.Step(0.01f);
  EXPECT_EQ(Take(), Log{});
  // The 0.01 left over from the frame before makes this 0.04, which is two steps of 0.02. Each
  // step sends one stay to either side, four messages together.
  engine.Step(0.03f);
  EXPECT_EQ(Take().size(), 4u);
}

TEST_F(PhysicsSystemTest, DisablingDeactivatingOrDestroyingEndsContacts) {
  struct Case {
    const char* name;
    std::function<void(Object* gone)> act;
    Log expected;  // right after the act and the frame that follows
  };
  // Where an object or its parent is deactivated, gone's own recorder falls silent along with its
  // collider, which leaves stay as the sole receiver of the exit.
  const Case cases[] = {
      // The collider's own object is still active: its other components hear the exit too.
      {"collider disabled",
       [](Object* o) { o->GetComponent<Collider2D>()->SetEnabled(false); },
       {"gone>TriggerExit:stay", "stay>TriggerExit:gone"}},
      {"object deactivated", [](Object* o) { o->SetActive(false); }, {"stay>TriggerExit:gone"}},
      {"parent deactivated", [](Object* o) { o->parent()->SetActive(false); }, {"stay>TriggerExit:gone"}},
      // Destruction waits for the end of the step, which still sees both.
      {"object destroyed",
       [](Object* o) { Destroy(o); },
       {"gone>TriggerStay:stay", "stay>TriggerStay:gone", "stay>TriggerExit:gone"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object* holder = Object::Create("holder");
    Object* gone = Trigger("gone", {0, 0});
    gone->SetParent(holder);
    Object* stay = Trigger("stay", {0.1f, 0});
    engine.Step(kStep);
    // Both enters must have arrived, or there would be no contact for the act to end.
    ASSERT_EQ(Take().size(), 2u);
    // The log is not taken between the act and the step, so the expected list holds whether an
    // exit goes out at once or during the step.
    c.act(gone);
    engine.Step(kStep);
    EXPECT_EQ(Take(), c.expected);
    engine.Step(kStep);
    EXPECT_EQ(Take(), Log{});  // nothing stays with a collider that is gone
    // Switched back on, the overlap begins again.
    if (holder && gone && std::string(c.name) != "object destroyed") {
      // Whichever of the three switches the case used is turned back on; for the other two this
      // changes nothing.
      gone->GetComponent<Collider2D>()->SetEnabled(true);
      gone->SetActive(true);
      holder->SetActive(true);
      engine.Step(kStep);
      // The names have changed places: gone's collider came back after stay's was already there,
      // so it now ranks second.
      EXPECT_EQ(Take(), (Log{"stay>TriggerEnter:gone", "gone>TriggerEnter:stay"}));
    }
    // The child gone goes with its parent. Clearing both out keeps the next case from meeting
    // leftovers at the same spot, and the Take below drops any messages this causes.
    engine.world().DestroyImmediate(holder);
    engine.world().DestroyImmediate(stay);
    Take();
  }
}

TEST_F(PhysicsSystemTest, HandlersMayDisableCollidersAndDestroyObjects) {
  // A switch that opens a door the moment a player steps on it; the player is inside the door's
  // trigger too, and a pickup destroys itself when touched.
  Object* player = Trigger("player", {-3, 0});
  Object* door = Box("door", {0, 0}, {1, 1}, true);
  Object* pad = Box("pad", {0.2f, 0}, {0.2f, 0.2f}, true);
  Object* coin = Trigger("coin", {0.2f, 0.1f}, 0.1f);
  pad->GetComponent<Recorder>()->onTriggerEnter = [door](Collider2D& other) {
    // The name is checked because the pad also gets enters from the door and the coin in the first
    // step, before the player arrives.
    if (other.gameObject()->name() == "player") door->GetComponent<Collider2D>()->SetEnabled(false);
  };
  coin->GetComponent<Recorder>()->onTriggerEnter = [coin](Collider2D& other) {
    if (other.gameObject()->name() == "player") Destroy(coin);
  };
  // The door, pad and coin overlap from the start. This step gets their enters out of the way, so
  // that the next log shows what the player's arrival sets off.
  engine.Step(kStep);
  Take();

  player->SetPosition({0.2f, 0, 0});
  engine.Step(kStep);
  const Log got = Take();
  // Pairs go in registration order: the door's enter with the player, then the pad's, which
  // switches the door off: its exits go out at once and nothing more of the door follows. The
  // coin goes at the end of the step, and only the others hear of it.
  const Log expected = {"player>TriggerEnter:door", "door>TriggerEnter:player", "player>TriggerEnter:pad",
                        "pad>TriggerEnter:player",  "player>TriggerExit:door",  "door>TriggerExit:player",
                        "door>TriggerExit:pad",     "pad>TriggerExit:door",     "door>TriggerExit:coin",
                        "coin>TriggerExit:door",    "player>TriggerEnter:coin", "coin>TriggerEnter:player",
                        "pad>TriggerStay:coin",     "coin>TriggerStay:pad",     "player>TriggerExit:coin",
                        "pad>TriggerExit:coin"};
  EXPECT_EQ(got, expected);
  engine.Step(kStep);
  // With the door off and the coin destroyed, the player and the pad are the one pair left.
  EXPECT_EQ(Take(), (Log{"player>TriggerStay:pad", "pad>TriggerStay:player"}));
  EXPECT_FALSE(Physics2D::OverlapPoint({0.2f, 0.1f}) == nullptr);  // the pad is still there
}

// The trap is 0.05 thick and the runner 0.2 across, while a crossing covers 4 units in one step.
// Neither end of the move touches the trap, so an enter can come only from checking the path
// between them. The near misses are real gaps: passing at 1.3 leaves the runner's lower edge at
// 1.2, above the trap's top at 1, and stopping at -0.4 leaves its front at -0.3, short of -0.025.
TEST_F(PhysicsSystemTest, FastMoversDoNotTunnelThroughThinTriggers) {
  Box("trap", {0, 0}, {0.05f, 2}, true);
  const struct {
    const char* name;
    glm::vec2 from, to;
    bool touches;
  } cases[] = {
      {"crossing in one step", {-2, 0}, {2, 0}, true},
      {"crossing diagonally", {-1.5f, -1.5f}, {1.5f, 1.5f}, true},
      {"passing over the top", {-2, 1.3f}, {2, 1.3f}, false},
      {"stopping short", {-2, 0}, {-0.4f, 0}, false},
      {"placed from afar (a teleport, not a move)", {-30, 0}, {30, 0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Object* runner = Trigger("runner", c.from, 0.1f);
    // Gives the runner a stepped position to start from; the next change of position is then a
    // move from there.
    engine.Step(kStep);
    Take();
    runner->SetPosition({c.to, 0});
    engine.Step(kStep);
    const Log got = Take();
    if (c.touches) {
      EXPECT_EQ(got, (Log{"trap>TriggerEnter:runner", "runner>TriggerEnter:trap"}));
      // The runner already stands beyond the trap, so the contact lasts for a single step and ends
      // here.
      engine.Step(kStep);
      EXPECT_EQ(Take(), (Log{"trap>TriggerExit:runner", "runner>TriggerExit:trap"}));
    } else {
      EXPECT_EQ(got, Log{});
    }
    engine.world().DestroyImmediate(runner);
  }
}

TEST_F(PhysicsSystemTest, SameInputsGiveTheSameMessagesInTheSameOrder) {
  auto run = [this] {
    // A fresh engine for each run, so nothing carries over from the first run to the second.
    Engine local;
    log.clear();
    std::vector<Object*> movers;
    for (int i = 0; i < 6; ++i)
      movers.push_back(Trigger(("m" + std::to_string(i)).c_str(), {-3.0f + i * 0.3f, 0}));
    Box("wall", {0, 0}, {0.1f, 3});
    Box("gate", {1, 0}, {0.1f, 3}, true);
    for (int step = 0; step < 40; ++step) {
      // Each mover is 0.02 a step faster than the one behind it. They start 0.3 apart with radius
      // 0.25, so neighbours overlap at first and then draw apart, while they also reach the wall
      // and the gate at different steps. That gives many pairs whose order could differ.
      for (size_t i = 0; i < movers.size(); ++i)
        movers[i]->SetPosition(movers[i]->position() + glm::vec3(0.09f + 0.02f * float(i), 0, 0));
      local.Step(kStep);
    }
    return Take();
  };
  const Log first = run();
  // Without this, two empty logs would pass as equal.
  EXPECT_GT(first.size(), 40u);
  EXPECT_EQ(run(), first);
}

TEST_F(PhysicsSystemTest, SolidCollidersCollideOnlyWithAMovableBody) {
  // The crate's bottom is at -0.5 and the floor's top at -0.95 + 0.5 = -0.45, an overlap of 0.05.
  // That is the separation of -0.05 checked below.
  Object* crate = Box("crate", {0, 0}, {1, 1});
  Box("floor", {0, -0.95f}, {4, 1});
  engine.Step(kStep);
  EXPECT_EQ(Take(), Log{});  // two bodiless solids never collide

  auto* body = crate->AddComponent<Rigidbody2D>();
  // A kinematic body counts as movable here, yet the overlap does not push it out, so the same
  // contact is still there for the stay.
  body->SetBodyType(RigidbodyType2D::Kinematic);
  engine.Step(kStep);
  EXPECT_EQ(Take(), (Log{"crate>CollisionEnter:floor", "floor>CollisionEnter:crate"}));
  const auto& contacts = crate->GetComponent<Recorder>()->lastContacts;
  ASSERT_FALSE(contacts.empty());
  for (const ContactPoint2D& p : contacts) {
    EXPECT_NEAR(p.normal.x, 0, 1e-4f);
    EXPECT_NEAR(p.normal.y, 1, 1e-4f);  // from the floor towards the crate
    EXPECT_NEAR(p.separation, -0.05f, 1e-3f);
  }
  engine.Step(kStep);
  EXPECT_EQ(Take(), (Log{"crate>CollisionStay:floor", "floor>CollisionStay:crate"}));

  // Going static ends the contact although nothing has moved: neither side is movable any more.
  body->SetBodyType(RigidbodyType2D::Static);
  engine.Step(kStep);
  EXPECT_EQ(Take(), (Log{"crate>CollisionExit:floor", "floor>CollisionExit:crate"}));

  // Colliders of one body never touch each other, and a body hears its children's contacts.
  body->SetBodyType(RigidbodyType2D::Kinematic);
  // The arm has no recorder and no body of its own; it belongs to the crate's body.
  Object* arm = Object::Create("arm", crate);
  arm->SetLocalPosition({0.6f, 0, 0});
  arm->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
  engine.Step(kStep);
  const Log got = Take();
  // The arm's contact with the floor reaches the crate as well, while the floor is told of the arm
  // itself. The arm also overlaps the crate, whose right edge is at 0.5, but no message pairs
  // those two.
  EXPECT_EQ(got, (Log{"crate>CollisionEnter:floor", "floor>CollisionEnter:crate", "floor>TriggerEnter:arm",
                      "crate>TriggerEnter:floor"}));
}

TEST_F(PhysicsSystemTest, LayersThatIgnoreEachOtherMakeNoContacts) {
  Object* a = Trigger("a", {0, 0});
  Object* b = Trigger("b", {0.1f, 0});
  a->SetLayer(8);
  b->SetLayer(9);
  Physics2D::IgnoreLayerCollision(8, 9);
  engine.Step(kStep);
  EXPECT_EQ(Take(), Log{});
  Physics2D::ResetLayerCollisions();
  // The pair is now 8 and 10, which was not ignored, so the overlap that was there all along
  // begins with an enter on each side.
  b->SetLayer(10);
  engine.Step(kStep);
  EXPECT_EQ(Take().size(), 2u);
}

TEST_F(PhysicsSystemTest, TearingDownTheEngineSendsNothing) {
  {
    Engine local;
    Trigger("a", {0, 0});
    Trigger("b", {0.1f, 0});
    local.Step(kStep);
    // Drops the two enters, so anything found after the block was sent while the engine was being
    // torn down.
    Take();
  }
  EXPECT_EQ(Take(), Log{});
}

}  // namespace
}  // namespace hh
