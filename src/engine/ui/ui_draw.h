#pragma once

#include "engine/render/frame_builder.h"

namespace hh {

class DrawList;

// Draws every active screen canvas into `list`, whose root units are image pixels with y
// down, for a screen `screenHeight` pixels tall.
void DrawUserInterface(DrawList& list, float screenHeight);

// The interface canvases over the world, in image pixels: the screen layer that windows and
// snapshots draw.
class InterfaceLayer : public ScreenLayerDrawer {
 public:
  void DrawScreen(DrawList& list, glm::vec2 screen) override;
  int screenLayerOrder() const override { return 0; }
};

}  // namespace hh
