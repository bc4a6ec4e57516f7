/*
 * Checks that an object kept across scene loads stays single when its own scene is opened again.
 * The builder makes a new persistent object on each load, so every press of the restart button
 * creates a rival to the copy already living.
 */
#include "game/core/dont_destroy_on_load_view.h"

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "game/core/scene_open.h"

namespace hh::game {
namespace {

// A loading scene with a persistent services object and a button that opens it again.
class ReturnToLoadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneManager::Register(0, "Loading", [] {
      Object::Create("Services")->AddComponent<DontDestroyOnLoadView>();
      Object* button = Object::Create("Restart");
      button->AddComponent<Button>();
      button->AddComponent<SceneOpen>()->sceneName = "Loading";
    });
  }

  std::vector<DontDestroyOnLoadView*> Views() {
    return World::Current().FindObjectsOfType<DontDestroyOnLoadView>(true);
  }

  Engine engine;
};

TEST_F(ReturnToLoadingTest, TheFirstCopySurvivesAndTheNewOneDestroysItself) {
  SceneManager::LoadScene(0);
  engine.Run(0.1f);
  ASSERT_EQ(Views().size(), 1u);
  // A handle empties when its object is destroyed, so a new copy at the same address could not
  // pass for the first.
  Handle<DontDestroyOnLoadView> first = Views()[0];

  for (int visit = 0; visit < 2; ++visit) {
    // Looked up on each visit, because the reload builds a new button.
    Object* restart = World::Current().Find("Restart");
    ASSERT_TRUE(restart);
    restart->GetComponent<Button>()->onClick.Invoke();
    engine.Run(0.1f);
    ASSERT_EQ(Views().size(), 1u) << "visit " << visit;
    EXPECT_EQ(Views()[0], first.get());
  }
  EXPECT_EQ(SceneManager::activeSceneName(), "Loading");
}

}  // namespace
}  // namespace hh::game
