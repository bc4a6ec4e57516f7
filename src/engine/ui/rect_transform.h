#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace hh {
class Object;
}

namespace hh {

struct Rect {
  glm::vec2 min{0}, size{0};
  glm::vec2 max() const { return min + size; }
  glm::vec2 center() const { return min + size * 0.5f; }
  bool Contains(glm::vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
};

// The rectangle of a user-interface object, placed by anchors in its parent's rectangle.
// anchoredPosition is kept and the object's local position follows it whenever its canvas lays
// out. A tween or code that moves the object directly is taken in as a new anchored position.
//
// The canvas lays out only after something changed: these setters, a move or a new parent
// (the object tells its rectangle, see Object::SetTransformWatcher), a rectangle added or
// destroyed, the screen or the scaler. A rectangle whose object becomes active places itself at
// once, so one that was hidden while things changed is right before it is drawn or hit.
class RectTransform : public Component {
 public:
  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  glm::vec2 pivot() const { return pivot_; }
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(glm::vec2 v);
  void SetAnchorMax(glm::vec2 v);
  void SetPivot(glm::vec2 v);
  void SetSizeDelta(glm::vec2 v);

  // Sets anchors and size in one go; `anchoredPosition` is applied after.
  void Set(glm::vec2 anchorMinValue, glm::vec2 anchorMaxValue, glm::vec2 size, glm::vec2 anchoredPosition,
           glm::vec2 pivotValue = glm::vec2(0.5f));
  void Stretch() { Set({0, 0}, {1, 1}, {0, 0}, {0, 0}); }

  glm::vec2 anchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 p);
  glm::vec2 offsetMin() const;
  glm::vec2 offsetMax() const;
  void SetOffsets(glm::vec2 min, glm::vec2 max);

  // Size in the object's own units, and the rectangle around the pivot in local space.
  glm::vec2 size() const;
  Rect rect() const;
  // The four corners in world space (screen pixels for a screen canvas), lower-left first,
  // counter-clockwise.
  void GetWorldCorners(glm::vec2 out[4]) const;
  bool ContainsScreenPoint(glm::vec2 screen) const;

  // Places the object from its anchors in the parent's current rectangle.
  void Sync();
  // Syncs a whole subtree, parents first, hidden objects too; returns how many rectangles it
  // placed. SyncActiveTree leaves inactive subtrees alone.
  static int SyncTree(Object* root);
  static int SyncActiveTree(Object* root);
  // Tells the root canvas above that this rectangle, or what lies under it, needs laying out.
  void MarkLayoutDirty();

  void Awake() override;
  void OnEnable() override { Sync(); }
  void OnDestroy() override;
  void OnTransformChanged() override;

 private:
  void TakeExternalMove() const;
  // The parent's rectangle in its own space; empty when the parent has none.
  Rect ParentRect() const;
  glm::vec2 SizeIn(glm::vec2 parentSize) const;
  void SyncIn(const Rect& parent);
  // A subtree walk hands each child its parent's rectangle instead of asking up the chain.
  static void SyncTreeIn(Object* o, const Rect& parent, bool activeOnly, int& placed);

  glm::vec2 anchorMin_{0.5f}, anchorMax_{0.5f}, pivot_{0.5f};
  glm::vec2 sizeDelta_{100.0f};
  mutable glm::vec2 anchored_{0};
  mutable glm::vec2 lastRef_{0}, lastLocal_{0};
  mutable bool applied_ = false;
  bool placing_ = false;  // the move being reported is our own
};

}  // namespace hh
