#include "game/core/object_pool.h"

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "game/toolkit/auto_disable.h"

namespace hh::game {
namespace {

// Counts wake-ups, so a reused instance can be told from a fresh one.
struct Probe : Component {
  int enables = 0;
  void OnEnable() override { ++enables; }
};

class ObjectPoolTest : public ::testing::Test {
 protected:
  ObjectPoolTest() {
    Resources::Register("Test/Spark", [] {
      auto o = Object::NewDetached("Spark");
      o->SetLocalPosition({5, 5, 0});
      o->AddComponent<Probe>();
      return o;
    });
    spark = Resources::Load("Test/Spark");
  }

  Engine engine;
  const Template* spark = nullptr;
};

TEST_F(ObjectPoolTest, WithoutAPoolSpawnInstantiatesAndRecycleDestroys) {
  Object* a = Spawn(spark);
  Object* b = Spawn(spark);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_TRUE(a->activeInHierarchy());
  Handle<Object> ha = a;
  Recycle(a);
  engine.Step(1.0f / 60);
  EXPECT_FALSE(ha);
  EXPECT_FALSE(ObjectPool::instance()->IsPooled(spark));
}

// A one-shot effect switches itself off; the pool hands that same object out again, and it
// switches off again, so a long session keeps as many as ever showed at once.
TEST_F(ObjectPoolTest, AnEffectThatSwitchedItselfOffIsHandedOutAgain) {
  Resources::Register("Test/Flash", [] {
    auto o = Object::NewDetached("Flash");
    auto* off = o->AddComponent<AutoDisable>();
    off->delay = 0.5f;
    off->startOnAwake = true;
    return o;
  });
  const Template* flash = Resources::Load("Test/Flash");
  ObjectPool* pool = ObjectPool::instance();
  pool->CreatePool(flash, 0);
  Object* first = pool->Spawn(flash);
  Object* overlapping = pool->Spawn(flash);  // the first is still showing
  EXPECT_NE(first, overlapping);
  engine.Run(0.6f);
  EXPECT_FALSE(first->activeSelf());
  const size_t objects = World::Current().objectCount();
  for (int round = 0; round < 5; ++round) {
    Object* again = pool->Spawn(flash);
    EXPECT_TRUE(again == first || again == overlapping) << round;
    EXPECT_TRUE(again->activeSelf());
    engine.Run(0.6f);
    EXPECT_FALSE(again->activeSelf()) << "a reused effect must switch itself off again";
  }
  EXPECT_EQ(World::Current().objectCount(), objects);
}

TEST_F(ObjectPoolTest, AStartupPoolIsReusedAndGrowsOnDemand) {
  auto tree = Object::NewDetached("Pool");
  Object* holder = tree.get();
  auto* pool = tree->AddComponent<ObjectPool>();
  pool->startupPools = {{2, spark}};
  World::Current().Adopt(std::move(tree));
  ASSERT_EQ(ObjectPool::instance(), pool);
  EXPECT_EQ(pool->CountPooled(spark), 2);

  Object* a = Spawn(spark);
  Object* b = Spawn(spark);
  EXPECT_EQ(pool->CountPooled(spark), 0);
  Object* c = Spawn(spark);  // the pool is dry: a new one
  EXPECT_EQ(a->parent(), nullptr);
  for (Object* o : {a, b, c}) EXPECT_TRUE(o->activeInHierarchy());

  for (Object* o : {a, b, c}) Recycle(o);
  engine.Step(1.0f / 60);
  EXPECT_EQ(pool->CountPooled(spark), 3);
  for (Object* o : {a, b, c}) {
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(o->parent(), holder);
  }
  // The first recycled comes back first, woken again rather than rebuilt.
  Object* again = Spawn(spark);
  EXPECT_EQ(again, a);
  EXPECT_EQ(again->GetComponent<Probe>()->enables, 2);
}

TEST_F(ObjectPoolTest, SpawnUnderAParentSitsAtItsOriginWhateverTheTemplateSays) {
  Object* parent = Object::Create("Parent");
  parent->SetPosition({1, 2, 0});
  parent->SetEulerZ(30);
  ObjectPool::instance()->CreatePool(spark, 1);
  for (int round = 0; round < 2; ++round) {  // a pooled instance, then a fresh one
    Object* o = Spawn(spark, parent);
    EXPECT_EQ(o->parent(), parent);
    EXPECT_EQ(o->localPosition(), glm::vec3(0));
    EXPECT_EQ(o->localRotation(), glm::quat(1, 0, 0, 0));
  }
}

TEST_F(ObjectPoolTest, DestroyedInstancesInAPoolAreSkipped) {
  ObjectPool* pool = ObjectPool::instance();
  pool->CreatePool(spark, 2);
  Object* a = Spawn(spark);
  Object* b = Spawn(spark);
  Recycle(a);
  Recycle(b);
  Destroy(a);
  engine.Step(1.0f / 60);
  EXPECT_EQ(Spawn(spark), b);
}

}  // namespace
}  // namespace hh::game
