/*
 * Hangs a picture far behind a level as a child of its root, or adds nothing and returns null
 * without a root or the rope art.
 */
#include "game/gameplay/rope/rope_backdrop.h"

#include <memory>

#include "engine/render/picture_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"

namespace hh::game {

Object* RopeBackdrop::Add(Object* levelRoot, const std::string&) {
  if (!levelRoot || !PictureRegistry::Has("Rope/Home")) return nullptr;
  auto room = PictureRegistry::Find("Backdrop/Rope");
  Object* o = levelRoot->CreateChild("Backdrop");
  auto* r = o->AddComponent<SpriteRenderer>();
  r->sprite = room;
  r->sortingOrder = kSortingOrder;
  return o;
}

}  // namespace hh::game
