#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace hh {
class Object;
}

namespace hh::game {

// A monster hides itself when its level starts; this brings it back, either a set time after
// the level loaded or the moment the characters set off, as the level file says.
class MonsterWaker : public Component {
 public:
  struct Entry {
    Handle<Object> monster;
    float wakeAfter = -1;  // seconds; negative: not by time
    bool wakeOnWalk = false;
  };
  std::vector<Entry> monsters;

  void Start() override;
  void Update() override;

 private:
  bool walkSeen_ = false;
};

}  // namespace hh::game
