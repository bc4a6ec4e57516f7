#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace hh {

class Camera;

// How a screen canvas scales its contents: a reference resolution, matched by width (0),
// height (1) or in between.
class CanvasScaler : public Component {
 public:
  glm::vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0;
  float ScaleFactor(glm::vec2 screen) const;
};

// A screen-space user-interface root. Its object sits at the screen's centre scaled by the
// scaler's factor, so the world positions of everything under it are screen pixels.
class Canvas : public Component {
 public:
  int sortingOrder = 0;
  Camera* worldCamera = nullptr;  // kept for code that asks; drawing is screen-space either way

  bool isRootCanvas() const;
  float scaleFactor() const { return scaleFactor_; }
  glm::vec2 canvasSize() const { return canvasSize_; }
  glm::vec2 screenSize() const { return screen_; }

  // Refits to the screen and lays out everything, hidden rectangles too; called when created
  // and whenever the screen size or the scaler's factor changes.
  void Fit(glm::vec2 screen);
  // Places the active rectangles under a root canvas if anything changed since it last did
  // (RectTransform says what counts); asked each frame and before drawing and pointer routing.
  void Layout();
  static void LayoutAll();
  static void LayoutAll(const std::vector<Canvas*>& canvases);  // of these, found by All()
  // The canvases of the current world's active objects, in hierarchy order.
  static std::vector<Canvas*> All();
  // Every rectangle under every root canvas, hidden ones too, changed or not: what each frame
  // did before layouts waited for a change, kept to measure against.
  static void LayoutAllInFull();
  void MarkLayoutDirty() { layoutDirty_ = true; }
  bool layoutDirty() const { return layoutDirty_; }
  // How many rectangles its layouts have placed, for seeing that an unchanged frame places none.
  long nodesLaidOut() const { return nodesLaidOut_; }

  void Awake() override;
  void OnEnable() override { MarkLayoutDirty(); }
  void LateUpdate() override;

 private:
  glm::vec2 screen_{0};
  glm::vec2 canvasSize_{0};
  float scaleFactor_ = 1;
  bool layoutDirty_ = true;
  long nodesLaidOut_ = 0;
};

}  // namespace hh
