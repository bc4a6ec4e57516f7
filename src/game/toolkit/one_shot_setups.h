#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace hh {
class Object;
class Rigidbody2D;
class RectTransform;
struct Template;
}  // namespace hh

namespace hh::game {

// Set-up steps a scene runs once when the object is created; each removes itself after.

// Puts a fresh copy of `prefab` in this object's place, named like it: inside it at the origin
// (UpdateAsChild, only this component goes), or as its stand-in beside it (this object goes).
class TransformUpdater : public Component {
 public:
  bool UpdateAsChild = false;
  bool UpdateScale = false;
  const Template* prefab = nullptr;

  void Awake() override;
};

// Moves the body's centre of mass onto a marker object.
class SetCenterOfMass : public Component {
 public:
  Handle<Rigidbody2D> rigidbody;  // its own when unset
  Handle<Object> centerOfMass;

  void Awake() override;
};

// Sorting is an authoring aid: the running game's renderers already carry their layer, so it
// only takes itself away.
class MeshRendererSortingLayer : public Component {
 public:
  std::string SortingLayerName = "Default";
  int SortingOrder = 0;

  void Awake() override;
};

}  // namespace hh::game
