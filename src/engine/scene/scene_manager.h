#pragma once

#include <functional>
#include <string>
#include <vector>

namespace hh {

class World;

// Scenes by build index and name. A scene is a builder that fills the world. Loading is
// deferred to the end of the frame, then replaces everything but the survivors.
class SceneManager {
 public:
  using Builder = std::function<void()>;

  static void Register(int buildIndex, std::string name, Builder build);
  static void Clear();
  static void LoadScene(int buildIndex);
  static void LoadScene(const std::string& name);
  // The frame loop calls this after the frame's destroys; returns true when a scene loaded.
  static bool ProcessPending(World& world);

  static int activeSceneIndex();
  static const std::string& activeSceneName();
  static int sceneCount();

 private:
  struct Scene {
    int index;
    std::string name;
    Builder build;
  };
  static std::vector<Scene>& Scenes();
};

}  // namespace hh
