/*
 * Moves boxes in and out of contact and records which relay hears which message. Box gives an
 * object a collider plus a trigger relay and a collision relay that write to a shared log, and
 * Touch drives one contact from enter to exit and hands back what was logged. The tests compare
 * whole logs, so both a missing message and an extra one fail, and so does a changed order.
 */
#include "game/toolkit/contact_callbacks.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"

namespace hh::game {
namespace {

using Log = std::vector<std::string>;
constexpr float kStep = 0.02f;

class ContactCallbacksTest : public ::testing::Test {
 protected:
  // A box with both relays writing "receiver>event:other"; `viewless` marks the relays.
  Object* Box(const char* name, glm::vec2 at, bool trigger, bool viewless, Object* parent = nullptr) {
    Object* o = Object::Create(name, parent);
    o->SetPosition({at, 0});
    auto* c = o->AddComponent<BoxCollider2D>();
    c->SetSize({1, 1});
    c->SetIsTrigger(trigger);
    // A box carries both relays, so the same helper serves trigger and collision tests.
    auto* t = o->AddComponent<TriggerCallback2D>();
    t->Viewless = viewless;
    auto* k = o->AddComponent<CollisionCallback2D>();
    k->Viewless = viewless;
    // The outer call fixes the event name and returns the listener. The name is kept as a bare
    // pointer, which is fine for the string literals passed below.
    auto write = [this](const char* event) {
      return [this, event](Object* self, Collider2D& other) {
        log.push_back(self->name() + ">" + event + ":" + other.gameObject()->name());
      };
    };
    auto writeC = [this](const char* event) {
      return [this, event](Object* self, const Collision2D& c) {
        log.push_back(self->name() + ">" + event + ":" + c.gameObject->name());
      };
    };
    t->onTriggerEnter.AddListener(write("TriggerEnter"));
    t->onTriggerStay.AddListener(write("TriggerStay"));
    t->onTriggerExit.AddListener(write("TriggerExit"));
    k->onCollisionEnter.AddListener(writeC("CollisionEnter"));
    k->onCollisionStay.AddListener(writeC("CollisionStay"));
    k->onCollisionExit.AddListener(writeC("CollisionExit"));
    return o;
  }
  // Overlaps, stays one step, then leaves: every message of one contact.
  Log Touch(Object* mover) {
    // Unit boxes centred at 0 and 0.5 overlap by half. At 5 they are clear of each other.
    mover->SetPosition({0.5f, 0, 0});
    engine.Step(kStep);
    engine.Step(kStep);
    mover->SetPosition({5, 0, 0});
    engine.Step(kStep);
    // Takes the entries and leaves the log empty, so a test can call Touch several times.
    return std::exchange(log, {});
  }

  // Declared ahead of the engine so it is destroyed after it, as the listeners write here.
  Log log;
  Engine engine;
};

TEST_F(ContactCallbacksTest, TriggersFromAViewlessSideRaiseNothingOnTheOtherSide) {
  Box("sensor", {0, 0}, true, false);
  Object* ghost = Box("ghost", {5, 0}, false, true);
  // The ghost itself still hears the sensor: only contacts *from* a viewless side are hidden.
  EXPECT_EQ(Touch(ghost),
            (Log{"ghost>TriggerEnter:sensor", "ghost>TriggerStay:sensor", "ghost>TriggerExit:sensor"}));

  // The nearest relay up the other side's chain decides.
  Object* holder = Box("holder", {5, 5}, false, true);
  // It has no relay of its own, so the search climbs to the viewless holder and the sensor stays
  // silent. With nobody to report for the bare box either, the log is empty.
  Object* bare = Object::Create("bare", holder);
  bare->AddComponent<BoxCollider2D>()->SetSize({1, 1});
  bare->SetPosition({5, 0, 0});
  EXPECT_EQ(Touch(bare), Log{});
  // Its own visible relay is nearer than the holder's, so the viewless parent no longer matters.
  Object* seen = Box("seen", {5, 0}, false, false, holder);
  EXPECT_EQ(Touch(seen),
            (Log{"sensor>TriggerEnter:seen", "seen>TriggerEnter:sensor", "sensor>TriggerStay:seen",
                 "seen>TriggerStay:sensor", "sensor>TriggerExit:seen", "seen>TriggerExit:sensor"}));
}

TEST_F(ContactCallbacksTest, ViewlessCollisionRaisesStayAndExitButNoEnter) {
  Box("wall", {0, 0}, false, false);
  Object* ghost = Box("ghost", {5, 0}, false, true);
  ghost->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  const Log got = Touch(ghost);
  // The wall misses the enter of a viewless partner but does get its stay and exit. Code listening
  // on the wall's side must therefore cope with an exit that had no enter.
  EXPECT_EQ(got, (Log{"ghost>CollisionEnter:wall", "wall>CollisionStay:ghost", "ghost>CollisionStay:wall",
                      "wall>CollisionExit:ghost", "ghost>CollisionExit:wall"}));
}

}  // namespace
}  // namespace hh::game
