/*
 * Binds a scene load to the object's button, preferring an AnimatedButton over a plain Button.
 */
#include "game/core/scene_open.h"

#include "engine/base/log.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "game/ui/animated_button.h"

namespace hh::game {

void SceneOpen::Start() {
  // Start copies the name into the listener, so a later change to sceneName has no effect.
  auto open = [name = sceneName] { SceneManager::LoadScene(name); };
  if (auto* b = GetComponent<AnimatedButton>())
    b->onClick.AddListener(open);
  else if (auto* plain = GetComponent<Button>())
    plain->onClick.AddListener(open);
  else
    Debug::LogWarning("UI: " + gameObject()->name() + " opens a scene but has no button");
}

}  // namespace hh::game
