/*
 * Static helpers that put drawing components on a piece's object or on a new child of it. Meshes
 * and lines go on the object itself; sprites and rigs get a child, so their turn or offset leaves
 * the piece and its other components alone. Nothing is kept here between calls.
 */
#include "game/gameplay/draw/piece_art.h"

#include <memory>

#include "engine/base/triangulator.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/picture_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data_asset.h"

namespace hh::game {

// One picture answers for the whole set: if it is registered, the art counts as present.
bool PieceArt::HasArt() {
  return PictureRegistry::Has("Pickup/Gold");
}

void PieceArt::AddMesh(Object* o, const std::vector<glm::vec2>& outline, Color color, int order) {
  auto mesh = std::make_shared<Mesh>();
  for (glm::vec2 p : outline) mesh->vertices.push_back({p, 0});
  // The triangles index into the vertices, so both must come from the same outline in the same
  // order.
  mesh->triangles = Triangulator(outline).Triangulate();
  mesh->RecalculateBounds();
  o->AddComponent<MeshFilter>();
  auto* r = o->AddComponent<MeshRenderer>();
  r->GetComponent<MeshFilter>()->mesh = mesh;
  r->material.color = color;
  r->material.outlineWidth = 0.05f;
  r->material.outlineColor = Color::Hex(0x333333);
  r->sortingOrder = order;
}

LineRenderer* PieceArt::AddLine(Object* o, float width, Color color, int order) {
  auto* line = o->AddComponent<LineRenderer>();
  line->useWorldSpace = true;
  line->startWidth = line->endWidth = width;
  line->startColor = line->endColor = color;
  line->material.color = color;
  line->sortingOrder = order;
  return line;
}

bool PieceArt::AddSprite(Object* o, const std::string& picture, glm::vec2 size, int order, float degrees) {
  // Looked up before the child is made, so a failed call leaves the object untouched and the
  // caller can draw a shape instead.
  auto found = PictureRegistry::Find(picture);
  if (!found) return false;
  Object* art = o->CreateChild("Art");
  art->SetLocalEulerZ(degrees);
  auto* r = art->AddComponent<SpriteRenderer>();
  r->sprite = found;
  r->size = size;
  r->sortingOrder = order;
  return true;
}

bool PieceArt::AddSpriteAlong(Object* o, const std::string& picture, glm::vec2 size, int order) {
  // A 3 by 1 shape asks for a 1 by 3 picture turned 90 degrees, which covers 3 by 1 again. A
  // square one stays upright.
  return size.x > size.y ? AddSprite(o, picture, {size.y, size.x}, order, 90)
                         : AddSprite(o, picture, size, order);
}

SkeletonAnimation* PieceArt::AddRig(Object* o, const std::string& rig, const std::string& skin,
                                    const std::string& animation, glm::vec2 offset, int order) {
  Object* body = o->CreateChild("Body");
  body->SetLocalPosition({offset, 0});
  auto* anim = body->AddComponent<SkeletonAnimation>();
  anim->skeletonDataAsset = SkeletonDataAsset::Get(rig);
  anim->initialSkinName = skin;
  anim->startingAnimation = animation;
  anim->sortingOrder = order;
  return anim;
}

}  // namespace hh::game
