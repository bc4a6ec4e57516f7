/*
 * Turns anchors, pivot and size into the object's local position, and reads back moves made on the
 * object directly. The anchor, pivot and size setters store a value and flag the root canvas.
 * Placement itself happens in SyncIn, reached through Sync for one object or through SyncTreeIn
 * for a subtree, parents first because a child is placed in its parent's rectangle. The last
 * placement is remembered, so a local position that differs from it counts as an outside move.
 */
#include "engine/ui/rect_transform.h"

#include "engine/scene/object.h"
#include "engine/ui/canvas.h"

namespace hh {

void RectTransform::SetAnchorMin(glm::vec2 v) {
  anchorMin_ = v;
  MarkLayoutDirty();
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
  anchorMax_ = v;
  MarkLayoutDirty();
}
void RectTransform::SetPivot(glm::vec2 v) {
  pivot_ = v;
  MarkLayoutDirty();
}
void RectTransform::SetSizeDelta(glm::vec2 v) {
  sizeDelta_ = v;
  MarkLayoutDirty();
}

void RectTransform::Set(glm::vec2 anchorMinValue, glm::vec2 anchorMaxValue, glm::vec2 size,
                        glm::vec2 anchoredPosition, glm::vec2 pivotValue) {
  anchorMin_ = anchorMinValue;
  anchorMax_ = anchorMaxValue;
  pivot_ = pivotValue;
  sizeDelta_ = size;
  // Comes after the other values, because it places the object at once and reads the anchors and
  // pivot.
  SetAnchoredPosition(anchoredPosition);
  MarkLayoutDirty();
}

void RectTransform::MarkLayoutDirty() {
  // The climb goes on past the first canvas, so with nested canvases the outermost one is flagged.
  Canvas* root = nullptr;
  for (Object* o = gameObject(); o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) root = c;
  if (root) root->MarkLayoutDirty();
}

void RectTransform::Awake() {
  gameObject()->SetTransformWatcher(this);
  Sync();
  // What was built under it before it came was placed in no rectangle.
  MarkLayoutDirty();
}

void RectTransform::OnDestroy() {
  // Another rectangle may have registered itself since; its registration must survive.
  if (gameObject()->transformWatcher() == this) gameObject()->SetTransformWatcher(nullptr);
  MarkLayoutDirty();
}

void RectTransform::OnTransformChanged() {
  // Without this test each placement during a layout would flag the canvas for yet another one.
  if (!placing_) MarkLayoutDirty();
}

Rect RectTransform::ParentRect() const {
  Object* parent = gameObject()->parent();
  auto* rt = parent ? parent->GetComponent<RectTransform>() : nullptr;
  return rt ? rt->rect() : Rect{};
}

// Placed at reference (100, 50) with anchored (10, 0), the object sits at (110, 50); if a tween
// moves it to (130, 50), anchored becomes (30, 0). Asking twice gives the same answer, since the
// reference is unchanged.
void RectTransform::TakeExternalMove() const {
  const glm::vec2 local(gameObject()->localPosition());
  if (applied_ && local != lastLocal_) anchored_ = local - lastRef_;
}

glm::vec2 RectTransform::anchoredPosition() const {
  TakeExternalMove();
  return anchored_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
  anchored_ = p;
  // Keeps Sync from taking in a pending outside move, which would overwrite `p`.
  applied_ = false;
  Sync();
}

void RectTransform::Sync() {
  SyncIn(ParentRect());
}

void RectTransform::SyncIn(const Rect& parent) {
  // A root canvas is placed by the screen, not by anchors.
  if (auto* canvas = gameObject()->GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) return;
  // Must run before lastRef_ changes: the outside move was made against the old reference.
  TakeExternalMove();
  // The pivot picks the point between the anchors. Anchors 0 and 1 with pivot 0.5 give the centre
  // of the parent.
  const glm::vec2 ref = parent.min + glm::mix(anchorMin_, anchorMax_, pivot_) * parent.size;
  const glm::vec2 local = ref + anchored_;
  placing_ = true;
  gameObject()->SetLocalPosition({local, gameObject()->localPosition().z});
  placing_ = false;
  lastRef_ = ref;
  lastLocal_ = local;
  applied_ = true;
}

int RectTransform::SyncTree(Object* root) {
  int placed = 0;
  auto* rt = root->GetComponent<RectTransform>();
  SyncTreeIn(root, rt ? rt->ParentRect() : Rect{}, false, placed);
  return placed;
}

int RectTransform::SyncActiveTree(Object* root) {
  int placed = 0;
  auto* rt = root->GetComponent<RectTransform>();
  SyncTreeIn(root, rt ? rt->ParentRect() : Rect{}, true, placed);
  return placed;
}

void RectTransform::SyncTreeIn(Object* o, const Rect& parent, bool activeOnly, int& placed) {
  if (activeOnly && !o->activeInHierarchy()) return;
  Rect own;  // the children of an object without a rectangle are placed in an empty one
  if (auto* rt = o->GetComponent<RectTransform>()) {
    rt->SyncIn(parent);
    ++placed;
    const glm::vec2 s = rt->SizeIn(parent.size);
    // The pivot is the origin of local space: size (200, 100) with pivot (0.5, 0) starts at (-100,
    // 0).
    own = {-rt->pivot_ * s, s};
  }
  for (int i = 0; i < o->childCount(); ++i) SyncTreeIn(o->GetChild(i), own, activeOnly, placed);
}

glm::vec2 RectTransform::offsetMin() const {
  return anchoredPosition() - sizeDelta_ * pivot_;
}
glm::vec2 RectTransform::offsetMax() const {
  return anchoredPosition() + sizeDelta_ * (glm::vec2(1) - pivot_);
}

// The inverse of offsetMin and offsetMax: (10, 10) to (110, 60) with a centred pivot gives size
// (100, 50) and position (60, 35).
void RectTransform::SetOffsets(glm::vec2 min, glm::vec2 max) {
  sizeDelta_ = max - min;
  SetAnchoredPosition(min + sizeDelta_ * pivot_);
  MarkLayoutDirty();
}

glm::vec2 RectTransform::size() const {
  return SizeIn(ParentRect().size);
}

glm::vec2 RectTransform::SizeIn(glm::vec2 parentSize) const {
  if (auto* canvas = gameObject()->GetComponent<Canvas>(); canvas && canvas->isRootCanvas())
    return canvas->canvasSize();
  // Anchors apart stretch with the parent: 0 to 1 in a width of 400 with a delta of -20 gives 380.
  // Anchors together leave sizeDelta_ as the size.
  return (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
}

Rect RectTransform::rect() const {
  const glm::vec2 s = size();
  return {-pivot_ * s, s};
}

void RectTransform::GetWorldCorners(glm::vec2 out[4]) const {
  const Rect r = rect();
  const glm::vec2 local[4] = {r.min, {r.max().x, r.min.y}, r.max(), {r.min.x, r.max().y}};
  const glm::mat4 m = gameObject()->localToWorldMatrix();
  for (int i = 0; i < 4; ++i) out[i] = glm::vec2(m * glm::vec4(local[i], 0, 1));
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
  const glm::vec3 local = gameObject()->InverseTransformPoint({screen, 0});
  return rect().Contains(glm::vec2(local));
}

}  // namespace hh
