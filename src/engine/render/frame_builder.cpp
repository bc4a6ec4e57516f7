/*
 * Turns a world and a view into one frame's draw commands. BuildMain settles the view and hands it
 * to Build, which paints the background in image pixels, then the sorted renderers under the
 * camera's transform, then the screen layers under a y-up pixel transform. The layer registry and
 * the camera source are shared static state, so what is registered or set stays in force for later
 * frames.
 */
#include "engine/render/frame_builder.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_layers.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace hh {

ScreenLayerDrawer::~ScreenLayerDrawer() {
  FrameBuilder::RemoveScreenLayer(this);
}

std::vector<ScreenLayerDrawer*>& FrameBuilder::Layers() {
  // Never destroyed: drawers that are statics themselves unregister during exit.
  static auto* layers = new std::vector<ScreenLayerDrawer*>;
  return *layers;
}

FrameBuilder::CameraSource& FrameBuilder::Source() {
  static CameraSource source;
  return source;
}

void FrameBuilder::AddScreenLayer(ScreenLayerDrawer* drawer) {
  auto& l = Layers();
  // Null and repeated registrations are ignored, so a drawer is drawn once per frame and one
  // removal is enough.
  if (drawer && std::find(l.begin(), l.end(), drawer) == l.end()) l.push_back(drawer);
}

void FrameBuilder::RemoveScreenLayer(ScreenLayerDrawer* drawer) {
  std::erase(Layers(), drawer);
}

// An empty function puts Camera::main() back in charge, as MainView tests the source before
// calling it.
void FrameBuilder::SetCameraSource(CameraSource source) {
  Source() = std::move(source);
}

CameraView FrameBuilder::MainView(int pixelWidth, int pixelHeight) {
  CameraView view;
  if (Source()) {
    view = Source()(pixelWidth, pixelHeight);
  } else if (Camera* camera = Camera::main()) {
    view.position = glm::vec2(camera->gameObject()->position());
    view.orthographicSize = camera->orthographicSize;
    glm::vec4 c = camera->backgroundColor;
    view.backgroundColor = {c.r, c.g, c.b, c.a};
  }
  // Set last, so the requested image size wins over whatever size a source put in its view.
  view.pixelWidth = pixelWidth;
  view.pixelHeight = pixelHeight;
  return view;
}

namespace {
void Collect(const Object& o, std::vector<const Renderer*>& out) {
  // Returning here drops the whole subtree, not just this object.
  if (!o.activeInHierarchy()) return;
  // Most objects hold no renderer; the remembered lookup says so without a cast per component.
  // It no longer sees a renderer destroyed during this step, which the step's end takes away.
  if (o.GetComponent<Renderer>())
    for (auto& c : o.components())
      if (auto* r = dynamic_cast<const Renderer*>(c.get()); r && r->enabled() && !o.destroyPending())
        out.push_back(r);
  // Parents are collected before their children, so at equal layer and order a child is drawn over
  // its parent.
  for (int i = 0; i < o.childCount(); ++i) Collect(*o.GetChild(i), out);
}
}  // namespace

std::vector<const Renderer*> FrameBuilder::SortedRenderers(const World& world) {
  std::vector<const Renderer*> out;
  for (auto& root : world.roots()) Collect(*root, out);
  struct Key {
    int layer, order;
    size_t index;
  };
  std::vector<Key> keys;
  keys.reserve(out.size());
  for (size_t i = 0; i < out.size(); ++i)
    keys.push_back({SortingLayers::IndexOf(out[i]->sortingLayerName), out[i]->sortingOrder, i});
  // std::sort may reorder equal elements, so the collection index settles ties and keeps hierarchy
  // order from frame to frame.
  std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.index < b.index;
  });
  std::vector<const Renderer*> sorted;
  sorted.reserve(out.size());
  for (const Key& k : keys) sorted.push_back(out[k.index]);
  return sorted;
}

void FrameBuilder::Build(const World& world, const CameraView& view, DrawList& out) {
  out.Clear();
  glm::vec2 screen(view.pixelWidth, view.pixelHeight);
  out.FillRoundedRect({0, 0}, screen, 0, view.backgroundColor);

  RenderContext context;
  context.pixelsPerUnit = view.pixelsPerUnit();
  out.PushTransform(view.WorldToImage());
  for (const Renderer* r : SortedRenderers(world)) {
    // World-space renderers already give world coordinates; the others draw in their object's
    // units and need its matrix pushed around them.
    bool local = !r->drawsInWorldSpace();
    if (local) out.PushTransform(Affine2::FromMatrix(r->gameObject()->localToWorldMatrix()));
    r->Draw(out, context);
    if (local) out.PopTransform();
  }
  out.PopTransform();

  // Sorting a copy leaves the registry in registration order, which the stable sort relies on for
  // layers of equal order.
  std::vector<ScreenLayerDrawer*> layers = Layers();
  std::stable_sort(layers.begin(), layers.end(), [](ScreenLayerDrawer* a, ScreenLayerDrawer* b) {
    return a->screenLayerOrder() < b->screenLayerOrder();
  });
  // For a height of 1920, screen y 0 lands on image row 1920 and y 1920 on row 0, turning y-up
  // drawing the right way round.
  out.PushTransform(CameraView::ScreenToImage(view.pixelHeight));
  for (ScreenLayerDrawer* layer : layers) layer->DrawScreen(out, screen);
  out.PopTransform();
}

void FrameBuilder::BuildMain(const World& world, int pixelWidth, int pixelHeight, DrawList& out) {
  Build(world, MainView(pixelWidth, pixelHeight), out);
}

}  // namespace hh
