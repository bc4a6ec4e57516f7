#include "engine/scene/world.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/runtime/engine.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/singleton.h"

namespace hh {
namespace {

// Shared by all probes, so entries from different objects keep their true order. It must be
// emptied before the part of a test that is compared.
std::vector<std::string> g_log;

// Logs each hook as its id, a dot and the hook's name, so "a.Awake" tells both who and what.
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
         // Switched off before the component is added: on an active object Awake would run inside
         // AddComponent.
         o->SetActive(false);
         o->AddComponent<Probe>("b");
         e.Step(1.0f / 60);
         // Marks the end of the step, proving that nothing was logged while the object was
         // inactive.
         g_log.push_back("--");
         o->SetActive(true);
       },
       {"--", "b.Awake", "b.OnEnable"}},
      {"child of an inactive parent follows the parent",
       [](Engine&) {
         Object* parent = Object::Create("parent");
         parent->SetActive(false);
         // The child's own flag stays on; it wakes and is disabled purely through its parent.
         Object::Create("child", parent)->AddComponent<Probe>("c");
         parent->SetActive(true);
         parent->SetActive(false);
       },
       {"c.Awake", "c.OnEnable", "c.OnDisable"}},
      {"disabled component awakes but is not enabled",
       [](Engine& e) {
         Object* o = Object::Create("d");
         o->SetActive(false);
         // Awake depends on the object being active, while OnEnable, Start and Update also need
         // the component itself enabled.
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
         // OnDestroy pairs with Awake. This component never woke, so destroying it logs nothing,
         // not even OnDisable.
         o->AddComponent<Probe>("f");
         Destroy(o);
         e.Step(1.0f / 60);
       },
       {}},
  };
  for (const Case& c : cases) {
    // Each case has its own engine while the fixture's still exists. Object::Create takes no
    // engine, so the new objects have to land in this newest one for its Step to reach them.
    Engine fresh;
    g_log.clear();
    c.run(fresh);
    // Compared while the engine is still alive, so hooks that its teardown may run stay out of the
    // result.
    EXPECT_EQ(g_log, c.expected) << c.name;
  }
}

// The passes skip components whose hook is the default; the rest still run in the order they
// joined the world, whenever each of them started, and a destroyed one drops out.
TEST_F(WorldTest, FrameHooksRunInJoiningOrderWheneverEachStarted) {
  struct Physics : Component {
    std::string id;
    explicit Physics(std::string name) : id(std::move(name)) {}
    void FixedUpdate() override { g_log.push_back(id + ".FixedUpdate"); }
  };
  Object* late = Object::Create("late");
  late->SetActive(false);
  late->AddComponent<Probe>("a");  // joins first, starts after b
  Object* b = Object::Create("b");
  b->AddComponent<Probe>("b");
  Object::Create("c")->AddComponent<Physics>("c");
  engine.Step(1.0f / 50);
  engine.Step(1.0f / 50);  // every default hook has run once by now
  late->SetActive(true);
  b->AddComponent<Physics>("b2");  // joins last, on an object that joined early
  engine.Step(1.0f / 50);
  g_log.clear();
  engine.Step(1.0f / 50);
  EXPECT_EQ(g_log, (std::vector<std::string>{"c.FixedUpdate", "b2.FixedUpdate", "a.Update", "b.Update",
                                             "a.LateUpdate", "b.LateUpdate"}));

  Destroy(b);
  engine.Step(1.0f / 50);
  g_log.clear();
  engine.Step(1.0f / 50);
  EXPECT_EQ(g_log, (std::vector<std::string>{"c.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(WorldTest, HandlesEmptyOnceTheTargetIsDestroyed) {
  Object* o = Object::Create("o");
  Probe* p = o->AddComponent<Probe>();
  Handle<Object> ho(o);
  // This handle must empty too, although it is the owning object that gets destroyed and not the
  // component itself.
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
  // The second object is queued while the first is being destroyed. A single step must take both,
  // so the queue has to be worked through until nothing is left in it.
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
  // Scale, then rotate, then move: (1, 0) doubles to (2, 0), turns by 90 degrees to (0, 2) and
  // shifts to (10, 2).
  EXPECT_NEAR(child->position().x, 10, 1e-4);
  EXPECT_NEAR(child->position().y, 2, 1e-4);
  // Without a second argument SetParent keeps the world placement, so the parent's scale of 2
  // moves into the child's local scale.
  child->SetParent(nullptr);
  EXPECT_NEAR(child->position().y, 2, 1e-4) << "world position stays";
  EXPECT_NEAR(child->localScale().x, 2, 1e-4);
  EXPECT_EQ(parent->Find("child"), nullptr);
}

class Keeper : public Singleton<Keeper> {};

TEST_F(WorldTest, SingletonDuplicatesDestroyThemselvesAndTheFirstSurvivesSceneLoads) {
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
}

// The slots and a module's run state are the world's: an engine made inside another (a level
// check in a running game) has none of the outer one's, and ending it leaves the outer's as it was.
TEST_F(WorldTest, EachEngineHasItsOwnSingletonsAndRunState) {
  struct Count {
    int n = 0;
  };
  Keeper* outer = Keeper::Instance();
  engine.world().Local<Count>().n = 3;
  {
    Engine inner;
    EXPECT_EQ(Keeper::instance(), nullptr);
    EXPECT_EQ(inner.world().Local<Count>().n, 0);
    Keeper* own = Keeper::Instance();
    EXPECT_NE(own, outer);
    EXPECT_EQ(own->gameObject()->name(), "Keeper");
  }
  EXPECT_EQ(Keeper::instance(), outer);
  EXPECT_EQ(engine.world().Local<Count>().n, 3);
}

TEST_F(WorldTest, InstanceCreatesAnObjectNamedAfterTheType) {
  // Instance() makes the singleton when there is none, whereas instance() just reports the current
  // one and may return null. The object's name is the bare class name, without its namespaces.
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
  EXPECT_EQ(Resources::List("Level"),
            (std::vector<std::string>{"Level/Level1", "Level/Level2", "Level/Level10"}));
  EXPECT_EQ(Resources::Load("Level/Level3"), nullptr);
  g_log.clear();
  Object* inactive = Instantiate(Resources::Load("Level/Level2"));
  EXPECT_FALSE(inactive->activeSelf());
  EXPECT_TRUE(g_log.empty());
  Object* active = Instantiate(Resources::Load("Level/Level1"), glm::vec3(3, 4, 0));
  EXPECT_TRUE(active->activeInHierarchy());
  EXPECT_EQ(active->position(), glm::vec3(3, 4, 0));
  EXPECT_EQ(g_log, (std::vector<std::string>{"lvl.Awake", "lvl.OnEnable"}));
}

// Runs a hook of its own from Update, for changes made in the middle of a frame.
struct Actor : Component {
  std::function<void()> act;
  void Update() override {
    // The hook is emptied before it is called, so it runs once. Running it from a local also lets
    // it set a new act without destroying the function being executed.
    if (auto a = std::exchange(act, nullptr)) a();
  }
};

TEST_F(WorldTest, LifecycleOrderWhenThingsChangeMidFrame) {
  struct Case {
    const char* name;
    std::function<void(Engine&)> run;
    std::vector<std::string> expected;
  };
  constexpr float kFrame = 1.0f / 60;
  const std::vector<Case> cases = {
      {"added during another's Update: wakes at once, starts next frame",
       [](Engine& e) {
         Object* target = Object::Create("t");
         // The hook is set before the first step, so it fires in that step's Update. By then it is
         // too late for the new probe to start in the same frame.
         Object::Create("actor")->AddComponent<Actor>()->act = [target] { target->AddComponent<Probe>("n"); };
         e.Step(kFrame);
         g_log.push_back("--");
         e.Step(kFrame);
       },
       {"n.Awake", "n.OnEnable", "--", "n.Start", "n.Update", "n.LateUpdate"}},
      {"disabled and enabled again: no second Awake or Start",
       [](Engine& e) {
         Probe* p = Object::Create("d")->AddComponent<Probe>("d");
         e.Step(kFrame);
         // OnDisable is logged at once, and the step that follows adds nothing.
         p->SetEnabled(false);
         e.Step(kFrame);
         p->SetEnabled(true);
         e.Step(kFrame);
       },
       {"d.Awake", "d.OnEnable", "d.Start", "d.Update", "d.LateUpdate", "d.OnDisable", "d.OnEnable",
        "d.Update", "d.LateUpdate"}},
      {"disabled before its first frame: starts when enabled",
       [](Engine& e) {
         Probe* p = Object::Create("s")->AddComponent<Probe>("s");
         // OnEnable has already run inside AddComponent. Start is held back until a frame finds
         // the component enabled, which is the second step here.
         p->SetEnabled(false);
         e.Step(kFrame);
         p->SetEnabled(true);
         e.Step(kFrame);
       },
       {"s.Awake", "s.OnEnable", "s.OnDisable", "s.OnEnable", "s.Start", "s.Update", "s.LateUpdate"}},
      {"destroyed by another during Update: finishes the frame, then goes",
       [](Engine& e) {
         Object* actor = Object::Create("actor");
         Object* victim = Object::Create("v");
         victim->AddComponent<Probe>("v");
         e.Step(kFrame);
         g_log.clear();
         // Added after the victim's probe, so it updates after it, though its object was created
         // first. That is why "v.Update" comes before "destroyed".
         actor->AddComponent<Actor>();
         e.Step(kFrame);  // the actor starts
         actor->GetComponent<Actor>()->act = [victim] {
           Destroy(victim);
           g_log.push_back("destroyed");
         };
         g_log.clear();
         e.Step(kFrame);
         // A further step that must log nothing, since the victim is gone by now.
         e.Step(kFrame);
       },
       {"v.Update", "destroyed", "v.LateUpdate", "v.OnDisable", "v.OnDestroy"}},
      {"activation wakes parents before children, deactivation too",
       [](Engine&) {
         Object* parent = Object::Create("parent");
         parent->SetActive(false);
         parent->AddComponent<Probe>("parent");
         Object::Create("child", parent)->AddComponent<Probe>("child");
         parent->SetActive(true);
         // OnDisable runs from the parent down as well, not in the reverse of the waking order.
         parent->SetActive(false);
       },
       {"parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable", "parent.OnDisable",
        "child.OnDisable"}},
      // Between frames "after the step" means after the next one, which still sees it.
      {"destroyed twice, and with its parent: OnDestroy once",
       [](Engine& e) {
         Object* parent = Object::Create("parent");
         Object* child = Object::Create("child", parent);
         child->AddComponent<Probe>("c");
         // Three requests cover the same child, two direct and one through its parent. The second
         // step would bring out a repeated OnDestroy.
         Destroy(child);
         Destroy(child);
         Destroy(parent);
         e.Step(kFrame);
         e.Step(kFrame);
       },
       {"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate", "c.OnDisable", "c.OnDestroy"}},
      {"a component destroyed alone: its object lives on",
       [](Engine& e) {
         Object* o = Object::Create("o");
         Probe* a = o->AddComponent<Probe>("a");
         // With two probes on one object the log shows that each phase finishes for both before
         // the next begins: both Starts, both Updates, then both LateUpdates.
         o->AddComponent<Probe>("b");
         Destroy(a);
         e.Step(kFrame);
         g_log.push_back(o->GetComponent<Probe>() ? "one left" : "none left");
       },
       {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start", "a.Update", "b.Update",
        "a.LateUpdate", "b.LateUpdate", "a.OnDisable", "a.OnDestroy", "one left"}},
  };
  for (const Case& c : cases) {
    Engine fresh;
    g_log.clear();
    c.run(fresh);
    EXPECT_EQ(g_log, c.expected) << c.name;
  }
}

class Fader : public Singleton<Fader> {};

TEST_F(WorldTest, SingletonsMayAskToGoWithTheirScene) {
  SceneManager::Register(0, "Loading", [] {});
  SceneManager::Register(1, "Main", [] {});
  Resources::Register("Fader", [] {
    auto o = Object::NewDetached("Fader");
    o->AddComponent<Fader>()->canDestroyOnLoad = true;  // set in the template, before it wakes
    return o;
  });
  Fader* fader = Instantiate(Resources::Load("Fader"))->GetComponent<Fader>();
  EXPECT_EQ(Fader::instance(), fader);
  Object* kept = Object::Create("kept");
  DontDestroyOnLoad(kept);
  Handle<Object> hk(kept);
  SceneManager::LoadScene("Main");
  engine.Step(1.0f / 60);
  EXPECT_EQ(Fader::instance(), nullptr);
  EXPECT_TRUE(hk);
  Fader* fresh = Fader::Instance();
  EXPECT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->gameObject()->name(), "Fader");
}

TEST_F(WorldTest, SceneLoadsWaitForTheEndOfTheFrame) {
  SceneManager::Register(0, "Loading", [] { Object::Create("splash"); });
  SceneManager::Register(1, "Main", [] { Object::Create("menu"); });
  SceneManager::LoadScene(0);
  engine.Step(1.0f / 60);
  Object* splash = engine.world().Find("splash");
  ASSERT_NE(splash, nullptr);
  bool stillThere = false;
  splash->AddComponent<Actor>();
  engine.Step(1.0f / 60);
  splash->GetComponent<Actor>()->act = [&] {
    SceneManager::LoadScene("Main");
    stillThere = engine.world().Find("splash") != nullptr;
  };
  Debug::SetStderrEcho(false);
  SceneManager::LoadScene("Nowhere");  // a clear error, and nothing changes
  Debug::SetStderrEcho(true);
  engine.Step(1.0f / 60);
  EXPECT_TRUE(stillThere);
  EXPECT_EQ(engine.world().Find("splash"), nullptr);
  EXPECT_NE(engine.world().Find("menu"), nullptr);
  EXPECT_EQ(SceneManager::activeSceneIndex(), 1);
}

TEST_F(WorldTest, InstantiateUnderAParentAndKeepTheTemplateIdentity) {
  Resources::Clear();
  Resources::Register("VFX/Spark", [] { return Object::NewDetached("Spark"); });
  const Template* spark = Resources::Load("VFX/Spark");
  Resources::Register("VFX/Spark", [] { return Object::NewDetached("Spark2"); });
  EXPECT_EQ(Resources::Load("VFX/Spark"), spark) << "re-registering keeps what pools key on";
  Object* parent = Object::Create("parent");
  parent->SetPosition({10, 0, 0});
  parent->SetLocalScale({2, 2, 1});
  Object* a = Instantiate(spark, parent);
  Object* b = Instantiate(spark, glm::vec3(12, 4, 0), parent);
  EXPECT_EQ(a->parent(), parent);
  EXPECT_EQ(a->name(), "Spark2");
  EXPECT_EQ(b->position(), glm::vec3(12, 4, 0));
  EXPECT_EQ(b->localPosition(), glm::vec3(1, 2, 0));
  EXPECT_EQ(parent->childCount(), 2);
  EXPECT_EQ(Instantiate(nullptr), nullptr);
  EXPECT_EQ(Instantiate(Resources::Load("VFX/Nothing")), nullptr);
}

}  // namespace
}  // namespace hh
