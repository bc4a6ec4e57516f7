#pragma once

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace hh {
class BoxCollider2D;
class CapsuleCollider2D;
class CircleCollider2D;
class RectTransform;
}  // namespace hh

namespace hh::game {

// The fitters keep a 2D collider the size of an interface rectangle: fitted when created and
// again whenever the rectangle's size changes (through a ContentDimensionChangeCallBack they add).
// Missing either side, they do nothing.
class BoxColliderFitter : public Component {
 public:
  Handle<BoxCollider2D> boxCollider;
  Handle<RectTransform> rectTransform;

  void Awake() override;
  void Fit();
};

class CapsuleColliderFitter : public Component {
 public:
  Handle<CapsuleCollider2D> capsuleCollider;
  Handle<RectTransform> rectTransform;
  bool ReDirection = false;  // kept for the scene data; the fit never turns the capsule
  bool overflow = true;      // lengthen the capsule by its thickness so its caps cover the corners

  void Awake() override;
  void Fit();
};

class CircleColliderFitter : public Component {
 public:
  Handle<CircleCollider2D> boxCollider;  // a circle, whatever the name says
  Handle<RectTransform> rectTransform;

  void Awake() override;
  void Fit();
};

}  // namespace hh::game
