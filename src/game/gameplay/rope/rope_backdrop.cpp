#include "game/gameplay/rope/rope_backdrop.h"

#include <memory>

#include "engine/render/picture_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "game/art/rope_art.h"

namespace hh::game {

Object* RopeBackdrop::Add(Object* levelRoot, const std::string&) {
  if (!levelRoot || !PictureRegistry::Has("Rope/Home")) return nullptr;
  // Built once and shared by every level: the rasteriser keeps its paths.
  static const auto room = std::make_shared<const Picture>(art::RopeRoomPicture());
  Object* o = levelRoot->CreateChild("Backdrop");
  auto* r = o->AddComponent<SpriteRenderer>();
  r->sprite = room;
  r->sortingOrder = kSortingOrder;
  return o;
}

}  // namespace hh::game
