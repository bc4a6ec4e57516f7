#include "engine/scene/world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/singleton.h"

namespace hh {
namespace {

std::vector<std::string> g_log;

class Probe : public Component {
 public:
  explicit Probe(std::string id = "p") : id_(std::move(id)) {}
  void Awake() override { g_log.push_back(id_ + ".Awake"); }
  void OnEnable() override { g_log.push_back(id_ + ".OnEnable"); }
  void Start() override { g_log.push_back(id_ + ".Start"); }
  void Update() override { g_log.push_back(id_ + ".Update"); }
  void LateUpdate() override { g_log.push_back(id_ + ".LateUpdate"); }
  void OnDisable() override { g_log.push_back(id_ + ".OnDisable"); }
  void OnDestroy() override { g_log.push_back(id_ + ".OnDestroy"); }

 private:
  std::string id_;
};

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
  Engine engine;
};

TEST_F(WorldTest, LifecycleOrderAcrossActivationAndDestruction) {
  struct Case {
    const char* name;
    std::function<void(Engine&)> run;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"added to an active object, then one frame",
       [](Engine& e) {
         Object::Create("a")->AddComponent<Probe>("a");
         e.Step(1.0f / 60);
       },
       {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}},
      {"created inactive wakes only when activated",
       [](Engine& e) {
         Object* o = Object::Create("b");
         o->SetActive(false);
         o->AddComponent<Probe>("b");
         e.Step(1.0f / 60);
         g_log.push_back("--");
         o->SetActive(true);
       },
       {"--", "b.Awake", "b.OnEnable"}},
      {"child of an inactive parent follows the parent",
       [](Engine&) {
         Object* parent = Object::Create("parent");
         parent->SetActive(false);
         Object::Create("child", parent)->AddComponent<Probe>("c");
         parent->SetActive(true);
         parent->SetActive(false);
       },
       {"c.Awake", "c.OnEnable", "c.OnDisable"}},
      {"disabled component awakes but is not enabled",
       [](Engine& e) {
         Object* o = Object::Create("d");
         o->SetActive(false);
         o->AddComponent<Probe>("d")->SetEnabled(false);
         o->SetActive(true);
         e.Step(1.0f / 60);
       },
       {"d.Awake"}},
      {"destroyed during a frame lives to the end of the step",
       [](Engine& e) {
         Object* o = Object::Create("e");
         o->AddComponent<Probe>("e");
         e.Step(1.0f / 60);
         g_log.clear();
         Destroy(o);
         g_log.push_back("after Destroy");
         e.Step(1.0f / 60);
       },
       {"after Destroy", "e.OnDisable", "e.OnDestroy"}},
      {"never woken: no OnDestroy",
       [](Engine& e) {
         Object* o = Object::Create("f");
         o->SetActive(false);
         o->AddComponent<Probe>("f");
         Destroy(o);
         e.Step(1.0f / 60);
       },
       {}},
  };
  for (const Case& c : cases) {
    Engine fresh;
    g_log.clear();
    c.run(fresh);
    EXPECT_EQ(g_log, c.expected) << c.name;
  }
}

TEST_F(WorldTest, HandlesEmptyOnceTheTargetIsDestroyed) {
  Object* o = Object::Create("o");
  Probe* p = o->AddComponent<Probe>();
  Handle<Object> ho(o);
  Handle<Probe> hp(p);
  Destroy(o);
  EXPECT_TRUE(ho) << "destruction waits for the end of the step";
  engine.Step(1.0f / 60);
  EXPECT_FALSE(ho);
  EXPECT_FALSE(hp);
  EXPECT_EQ(hp.get(), nullptr);
}

TEST_F(WorldTest, DestroyingInOnDestroyIsSafe) {
  struct Chain : Component {
    Object* next = nullptr;
    void OnDestroy() override {
      if (next) Destroy(next);
    }
  };
  Object* a = Object::Create("a");
  Object* b = Object::Create("b");
  a->AddComponent<Chain>()->next = b;
  Handle<Object> hb(b);
  Destroy(a);
  engine.Step(1.0f / 60);
  EXPECT_FALSE(hb);
  EXPECT_EQ(engine.world().objectCount(), 0u);
}

TEST_F(WorldTest, TransformsComposeThroughParents) {
  Object* parent = Object::Create("parent");
  parent->SetLocalPosition({10, 0, 0});
  parent->SetLocalScale({2, 2, 1});
  parent->SetLocalEulerZ(90);
  Object* child = Object::Create("child", parent);
  child->SetLocalPosition({1, 0, 0});
  EXPECT_NEAR(child->position().x, 10, 1e-4);
  EXPECT_NEAR(child->position().y, 2, 1e-4);
  child->SetParent(nullptr);
  EXPECT_NEAR(child->position().y, 2, 1e-4) << "world position stays";
  EXPECT_NEAR(child->localScale().x, 2, 1e-4);
  EXPECT_EQ(parent->Find("child"), nullptr);
}

class Keeper : public Singleton<Keeper> {};

TEST_F(WorldTest, SingletonDuplicatesDestroyThemselvesAndTheFirstSurvivesSceneLoads) {
  SceneManager::Clear();
  SceneManager::Register(0, "Loading", [] { Object::Create("loading thing"); });
  SceneManager::Register(1, "Main", [] { Object::Create("main thing"); });
  Keeper* first = Object::Create("first")->AddComponent<Keeper>();
  Object* second = Object::Create("second");
  second->AddComponent<Keeper>();
  EXPECT_EQ(Keeper::instance(), first);
  Handle<Object> hs(second);
  SceneManager::LoadScene(1);
  engine.Step(1.0f / 60);
  EXPECT_FALSE(hs);
  EXPECT_EQ(Keeper::Instance(), first);
  EXPECT_NE(engine.world().Find("main thing"), nullptr);
  EXPECT_EQ(SceneManager::activeSceneName(), "Main");
  SceneManager::LoadScene(0);
  engine.Step(1.0f / 60);
  EXPECT_EQ(engine.world().Find("main thing"), nullptr);
  EXPECT_EQ(Keeper::instance(), first);
  SceneManager::Clear();
}

TEST_F(WorldTest, InstanceCreatesAnObjectNamedAfterTheType) {
  Keeper* k = Keeper::Instance();
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->gameObject()->name(), "Keeper");
}

TEST_F(WorldTest, ResourcesListNaturallyAndCopiesKeepTheTemplateActiveState) {
  Resources::Clear();
  for (int n : {10, 2, 1}) {
    Resources::Register("Level/Level" + std::to_string(n), [n] {
      auto root = Object::NewDetached("Level" + std::to_string(n));
      root->AddComponent<Probe>("lvl");
      if (n == 2) root->SetActive(false);
      return root;
    });
  }
  Resources::Register("Level/Sub/Deep", [] { return Object::NewDetached("deep"); });
  EXPECT_EQ(Resources::List("Level"), (std::vector<std::string>{"Level/Level1", "Level/Level2", "Level/Level10"}));
  EXPECT_EQ(Resources::Load("Level/Level3"), nullptr);
  g_log.clear();
  Object* inactive = Instantiate(Resources::Load("Level/Level2"));
  EXPECT_FALSE(inactive->activeSelf());
  EXPECT_TRUE(g_log.empty());
  Object* active = Instantiate(Resources::Load("Level/Level1"), glm::vec3(3, 4, 0));
  EXPECT_TRUE(active->activeInHierarchy());
  EXPECT_EQ(active->position(), glm::vec3(3, 4, 0));
  EXPECT_EQ(g_log, (std::vector<std::string>{"lvl.Awake", "lvl.OnEnable"}));
  Resources::Clear();
}

}  // namespace
}  // namespace hh
