#pragma once

#include <vector>

#include "engine/scene/handle.h"

namespace hh {
class Object;
class SkeletonGraphic;
}  // namespace hh

namespace hh::game {

// One decoration room's interface pieces: its panel, its objects and their locks.
struct Room {
  int ID = 0;  // the room's position, as the profile stores it
  Handle<Object> obj;
  std::vector<Handle<SkeletonGraphic>> skeletonGraphics;
  // Child 0 the advert badge, child 1 the price label.
  std::vector<Handle<Object>> lockObjs;

  // Unlocked objects play "appear", then "idle"; locked ones show their lock and price.
  void Show();
  void UnlockObj(int id);
};

}  // namespace hh::game
