#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace hh {
class CanvasGroup;
}

namespace hh::game {

class IngameMenu;

// A capture aid for promotional footage: H hides or shows the interface, D skips the level,
// A goes back one, all from the keyboard.
class HideUI4Video : public Component {
 public:
  Handle<IngameMenu> ingameMenu;
  bool hidden = false;
  std::vector<Handle<CanvasGroup>> canvasGroups;

  void _uionoff();
  void _next();
  void _prev();

  void Update() override;
};

}  // namespace hh::game
