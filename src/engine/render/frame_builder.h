#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/camera_view.h"
#include "engine/render/draw_list.h"

namespace hh {

class World;
class Renderer;

// Something drawn over the world in screen pixels: the user-interface canvases. Registered while
// it wants drawing; drawn in screenLayerOrder, then registration order.
class ScreenLayerDrawer {
 public:
  virtual ~ScreenLayerDrawer();
  // `list`'s units are screen pixels, origin at the bottom left, y up.
  virtual void DrawScreen(DrawList& list, glm::vec2 screenSize) = 0;
  virtual int screenLayerOrder() const { return 0; }
};

// Turns the scene into one frame's DrawList: the background, the world's renderers through the
// camera (back to front by sorting layer, then sortingOrder, then hierarchy order), then the
// screen layers.
class FrameBuilder {
 public:
  static void AddScreenLayer(ScreenLayerDrawer* drawer);
  static void RemoveScreenLayer(ScreenLayerDrawer* drawer);

  // Where the view comes from: a source when one is set, else Camera::main(), else a camera of
  // size 8 at the origin.
  using CameraSource = std::function<CameraView(int pixelWidth, int pixelHeight)>;
  static void SetCameraSource(CameraSource source);
  static CameraView MainView(int pixelWidth, int pixelHeight);

  // Active, enabled renderers of the world in drawing order.
  static std::vector<const Renderer*> SortedRenderers(const World& world);
  static void Build(const World& world, const CameraView& view, DrawList& out);
  // The world through the main camera, for an image of this size.
  static void BuildMain(const World& world, int pixelWidth, int pixelHeight, DrawList& out);

 private:
  static std::vector<ScreenLayerDrawer*>& Layers();
  static CameraSource& Source();
};

}  // namespace hh
