#pragma once

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace hh {
class Object;
class Text;
}  // namespace hh

namespace hh::game {

class AnimatedButton;

// One entry of the level list: its number, a lock above the best level reached, a mark on the
// level the player would play next.
class LevelUI : public Component {
 public:
  int level = 0;
  Handle<Text> levelTxt;
  Handle<Object> lockObj;
  bool isLock = false;
  Handle<Object> currentObj;  // shown on the current drawing level
  Handle<AnimatedButton> animatedButton;

  void Init(int levelValue);
  void PressedLevelBtn();

  void Start() override;
};

}  // namespace hh::game
