/*
 * Checks small components that do one job on their object: placing a prefab copy, setting a centre
 * of mass, raising life-cycle events and destroying after a time. Most tests build the object
 * inactive, fill in the fields, then activate it and step the engine, because the components read
 * their fields on waking or starting. The results are read from the scene afterwards, including
 * whether the component has removed itself.
 */
#include "game/toolkit/one_shot_setups.h"

#include <gtest/gtest.h>

#include "engine/physics/rigidbody_2d.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/toolkit/auto_destroy.h"
#include "game/toolkit/blank_behaviour.h"

namespace hh::game {
namespace {

class OneShotSetupsTest : public ::testing::Test {
 protected:
  // The prefab has its own name, a scale of 3 and a child, so the tests can tell what a copy kept
  // from what it took over from its slot.
  void SetUp() override {
    Resources::Register("Test/Stamp", [] {
      auto o = Object::NewDetached("Stamp");
      o->SetLocalScale({3, 3, 1});
      o->CreateChild("Inside");
      return o;
    });
  }
  Engine engine;
};

TEST_F(OneShotSetupsTest, TransformUpdaterPutsTheCopyInsideOrInPlaceOfItsObject) {
  // Built inactive so the fields are in before they wake, as scene data would be.
  Object* parent = Object::Create("parent");
  // The siblings "first" and "last" make the order visible: the replacement must land at index 2,
  // between slotA and last, not at the end.
  parent->CreateChild("first");
  Object* asChild = parent->CreateChild("slotA");
  asChild->SetActive(false);
  asChild->SetLocalPosition({1, 2, 0});
  auto* inside = asChild->AddComponent<TransformUpdater>();
  // In this mode the object stays and the copy goes inside it, taking its name and sitting at
  // local zero, so the slot's own (1, 2, 0) is not applied twice.
  inside->UpdateAsChild = true;
  inside->prefab = Resources::Load("Test/Stamp");
  Object* stand = parent->CreateChild("slotB");
  stand->SetActive(false);
  stand->SetLocalPosition({5, 6, 0});
  stand->SetLocalScale({2, 2, 1});
  auto* updater = stand->AddComponent<TransformUpdater>();
  updater->prefab = Resources::Load("Test/Stamp");
  // The copy then takes the slot's scale (2, 2, 1) in place of the prefab's (3, 3, 1).
  updater->UpdateScale = true;
  parent->CreateChild("last");
  asChild->SetActive(true);
  stand->SetActive(true);
  engine.Step(1.0f / 60);

  ASSERT_EQ(asChild->childCount(), 1);
  Object* made = asChild->GetChild(0);
  EXPECT_EQ(made->name(), "slotA");
  EXPECT_EQ(made->localPosition(), glm::vec3(0));
  EXPECT_FALSE(asChild->GetComponent<TransformUpdater>());
  ASSERT_EQ(parent->childCount(), 4);  // first, slotA, the stand-in, last
  Object* standIn = parent->GetChild(2);
  EXPECT_EQ(standIn->name(), "slotB");
  EXPECT_TRUE(standIn->Find("Inside"));
  EXPECT_EQ(standIn->localPosition(), glm::vec3(5, 6, 0));
  EXPECT_EQ(standIn->localScale(), glm::vec3(2, 2, 1));
  EXPECT_EQ(parent->GetChild(3)->name(), "last");
}

TEST_F(OneShotSetupsTest, SetCenterOfMassTakesTheMarkerInTheBodysOwnSpaceThenGoes) {
  Object* body = Object::Create("body");
  body->SetActive(false);
  body->SetPosition({10, 0, 0});
  body->SetLocalScale({2, 2, 1});
  auto* rb = body->AddComponent<Rigidbody2D>();
  Object* marker = Object::Create("marker");
  // In world space the marker is (2, 4) away from the body at (10, 0). Divided by the body's scale
  // of 2, that gives the expected local centre (1, 2).
  marker->SetPosition({12, 4, 0});
  body->AddComponent<SetCenterOfMass>()->centerOfMass = marker;
  body->SetActive(true);
  engine.Step(1.0f / 60);
  EXPECT_EQ(rb->centerOfMass(), glm::vec2(1, 2));
  EXPECT_FALSE(body->GetComponent<SetCenterOfMass>());
}

TEST_F(OneShotSetupsTest, BlankBehaviourRaisesEveryMomentOfItsLife) {
  std::vector<std::string> log;
  Object* o = Object::Create("blank");
  o->SetActive(false);
  auto* blank = o->AddComponent<BlankBehaviour>();
  // The order must match the indexes of the events array, since each listener logs the name at its
  // own index.
  const char* names[] = {"Awake", "Start", "OnEnable", "Update", "OnDisable", "OnDestroy"};
  for (int m = 0; m < BlankBehaviour::kMomentCount; ++m)
    blank->events[m].AddListener([&log, name = names[m]] { log.push_back(name); });
  o->SetActive(true);
  engine.Step(1.0f / 60);
  // Switching off and on again raises OnDisable and OnEnable at once, but Awake and Start do not
  // come a second time.
  o->SetActive(false);
  o->SetActive(true);
  // Destroying an enabled component disables it first, hence the second OnDisable before
  // OnDestroy.
  blank->Destroy();
  engine.Step(1.0f / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "OnDisable", "OnEnable",
                                           "OnDisable", "OnDestroy"}));
}

TEST_F(OneShotSetupsTest, AutoDestroyHandsItsObjectBackAfterItsDuration) {
  Object* o = Object::Create("effect");
  o->AddComponent<AutoDestroy>()->duration = 0.5f;
  // The handle turns false once the object is gone, where a raw pointer could not be tested.
  Handle<Object> handle(o);
  // After 0.4 s the 0.5 s duration is still running; the next 0.2 s brings the total to 0.6 s and
  // past it.
  engine.Run(0.4f);
  EXPECT_TRUE(handle);
  engine.Run(0.2f);
  EXPECT_FALSE(handle);  // not from a pool: the pool destroys it
}

}  // namespace
}  // namespace hh::game
