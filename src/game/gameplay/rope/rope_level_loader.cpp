/*
 * Assembles the object tree of a rope level from its data and hands that builder to the level
 * folder for registration. Build creates the root and its controller first, because the helpers
 * for home, goal, character, rope and hint store pointers to what they make in that controller.
 * Obstacles, traps, gold and lasers are only hung under the root and work through their own
 * components, tags and layers. Layers tie the pieces together: the rope's mask selects the
 * obstacle layer, lasers are blocked by obstacles and the character, and the console targets the
 * goal layer. Colliders are set up from level data and constants, so they do not depend on whether
 * the art was found.
 */
#include "game/gameplay/rope/rope_level_loader.h"

#include <cmath>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/polygon_decomposition.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/picture_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data_asset.h"
#include "game/art/rope_art.h"
#include "game/core/game_manager.h"
#include "game/gameplay/draw/end_point.h"
#include "game/gameplay/draw/level_folder.h"
#include "game/gameplay/draw/my_spine_event_handler.h"
#include "game/gameplay/draw/obstacle_controller.h"
#include "game/gameplay/draw/piece_art.h"
#include "game/gameplay/rope/character_controller.h"
#include "game/gameplay/rope/home_controller.h"
#include "game/gameplay/rope/laser.h"
#include "game/gameplay/rope/level_controller.h"
#include "game/gameplay/rope/rope_backdrop.h"
#include "game/gameplay/rope/rope_console_controller.h"
#include "game/gameplay/rope/rope_controller.h"
#include "game/gameplay/rope/rope_level_file.h"
#include "game/shop/skin_changer.h"

namespace hh::game {
namespace {

using Path = std::vector<glm::vec2>;

// Fills the paths with triangles in the object's local space. Each path is first cut into convex
// pieces, because the fan built below is only right for convex outlines.
void AddMesh(Object* o, const std::vector<Path>& paths, Color color, int order) {
  auto mesh = std::make_shared<Mesh>();
  for (const Path& path : paths)
    for (const Path& piece : DecomposeConvex(path, 8).pieces) {
      // Index of this piece's first vertex in the shared mesh. A fan from it gives n - 2
      // triangles: four points added after four existing vertices have base 4 and give (4,5,6) and
      // (4,6,7).
      const int base = int(mesh->vertices.size());
      for (glm::vec2 p : piece) mesh->vertices.push_back({p, 0});
      for (int i = 1; i + 1 < int(piece.size()); ++i)
        mesh->triangles.insert(mesh->triangles.end(), {base, base + i, base + i + 1});
    }
  mesh->RecalculateBounds();
  o->AddComponent<MeshFilter>()->mesh = mesh;
  auto* r = o->AddComponent<MeshRenderer>();
  r->material.color = color;
  r->sortingOrder = order;
}

// The outline drawn over a mesh, so concave shapes read as one piece.
void AddOutline(Object* o, const std::vector<Path>& paths, Color color, float width, int order) {
  for (const Path& path : paths) {
    auto* line = o->CreateChild("Edge")->AddComponent<LineRenderer>();
    // The path points are local, so the outline follows the position and rotation of its object
    // just as the filled mesh does.
    line->useWorldSpace = false;
    line->loop = true;
    line->startWidth = line->endWidth = width;
    line->startColor = line->endColor = color;
    line->material.color = color;
    line->sortingOrder = order;
    std::vector<glm::vec3> points;
    for (glm::vec2 p : path) points.push_back({p, 0});
    line->SetPositions(points);
  }
}

// Returns false before creating anything when the picture is not registered, so a caller can draw
// a plain mesh instead. The art goes on a child, which keeps the offset `at` from moving the owner
// and its collider.
bool AddSprite(Object* o, const std::string& picture, glm::vec2 size, int order, glm::vec2 at = {0, 0}) {
  auto found = PictureRegistry::Find(picture);
  if (!found) return false;
  Object* art = o->CreateChild("Art");
  art->SetLocalPosition({at, 0});
  auto* r = art->AddComponent<SpriteRenderer>();
  r->sprite = found;
  r->size = size;
  r->sortingOrder = order;
  return true;
}

// Returns null, with no child created, when the skeleton data is not found; callers must check the
// result before using it.
SkeletonAnimation* AddRig(Object* o, const std::string& name, const std::string& rig, const std::string& skin,
                          const std::string& animation, int order) {
  SkeletonDataAsset* data = SkeletonDataAsset::Get(rig);
  if (!data) return nullptr;
  Object* body = o->CreateChild(name);
  auto* anim = body->AddComponent<SkeletonAnimation>();
  anim->skeletonDataAsset = data;
  anim->initialSkinName = skin;
  anim->startingAnimation = animation;
  anim->sortingOrder = order;
  return anim;
}

void Place(Object* o, const RopeLevelData::Shape& s) {
  o->SetLocalPosition({s.position, 0});
  o->SetLocalEulerZ(s.rotation);
}

// The collider, fill and outline all use the same local paths, so the drawn shape and the solid
// one agree under the rotation set by Place. The layer is what makes the rope's and the lasers'
// masks include this object.
void BuildObstacle(Object* root, const RopeLevelData::Shape& s) {
  Object* o = root->CreateChild("Obstacle");
  Place(o, s);
  o->SetLayer(GameManager::kLayerRopeObstacle);
  o->AddComponent<ObstacleController>();
  auto* c = o->AddComponent<PolygonCollider2D>();
  c->SetPathCount(int(s.paths.size()));
  for (size_t i = 0; i < s.paths.size(); ++i) c->SetPath(int(i), s.paths[i]);
  const art::RopeObstacleLook look = art::RopeObstacleLookFor(s.look);
  AddMesh(o, s.paths, look.fill, 4);
  AddOutline(o, s.paths, look.edge, 0.08f, 5);
}

// Unlike an obstacle, a trap is a trigger with a tag and is not put on the obstacle layer, so the
// rope's obstacle mask does not select it by that layer.
void BuildTrap(Object* root, const RopeLevelData::Shape& s) {
  Object* o = root->CreateChild("Trap");
  Place(o, s);
  o->SetTag("Trap");
  auto* c = o->AddComponent<PolygonCollider2D>();
  c->SetPathCount(int(s.paths.size()));
  for (size_t i = 0; i < s.paths.size(); ++i) c->SetPath(int(i), s.paths[i]);
  c->SetIsTrigger(true);
  AddMesh(o, s.paths, art::kRopeTrapFill, 5);
  AddOutline(o, s.paths, art::kRopeTrapEdge, 0.06f, 6);
  // Teeth along the top of a trap, so it reads as deadly.
  for (const Path& path : s.paths) {
    // The bounds start from the first point, so every path must have at least one. The sprite
    // spans the path's width and is centred on its top edge; its height is the path's plus 0.3,
    // capped at 0.6, so a slab 0.2 high gets teeth 0.5 high. The bounds are local, so the teeth
    // turn with the trap.
    glm::vec2 lo = path[0], hi = path[0];
    for (glm::vec2 p : path) lo = glm::min(lo, p), hi = glm::max(hi, p);
    AddSprite(o, "Trap/Spikes", {hi.x - lo.x, std::min(0.6f, hi.y - lo.y + 0.3f)}, 6,
              {(lo.x + hi.x) / 2, hi.y});
  }
}

void BuildLaser(Object* root, const RopeLevelData::Laser& l) {
  Object* o = root->CreateChild("Laser");
  o->SetLocalPosition({l.position, 0});
  o->SetLocalEulerZ(l.rotation);
  Object* start = o->CreateChild("PointStart");
  start->SetLocalPosition({0.3f, 0, 0});
  Object* beam = o->CreateChild("Beam");
  LineRenderer* line = PieceArt::AddLine(beam, 0.09f, art::kRopeLaserBeam, 7);
  line->material.outlineWidth = 1.6f;
  line->material.outlineColor = art::kRopeLaserGlow;
  // Both ends start at the same place, so the beam has no length until its positions are set
  // again.
  line->SetPositions({{l.position, 0}, {l.position, 0}});
  // The hit effect hangs under the root rather than the laser, so the laser's position and
  // rotation do not carry over to it.
  Object* vfx = root->CreateChild("LaserHit");
  vfx->SetLocalPosition({l.position, 0});
  AddSprite(vfx, "Rope/LaserHit", {0.4f, 0.4f}, 8);
  if (!AddSprite(o, "Trap/Laser", {0.6f, 0.6f}, 8))
    AddMesh(o, {{{-0.3f, -0.3f}, {0.3f, -0.3f}, {0.3f, 0.3f}, {-0.3f, 0.3f}}}, Color::Hex(0x374151), 8);
  auto* laser = o->AddComponent<RopeRescue::Laser>();
  laser->pointStart = start;
  laser->lineRenderer = line;
  laser->hitVfx = vfx;
  // Each layer number becomes one bit of the mask, so the beam is stopped by obstacles and by the
  // character, but not by the goal's layer.
  laser->layerMaskBlockLaser = (1 << GameManager::kLayerRopeObstacle) | (1 << GameManager::kLayerCharacter);
}

// The exit and admission points are children without an offset, so both sit exactly at the home's
// position. The exit takes its starting angle and the admission point its radius from the level.
void BuildHome(Object* root, const RopeLevelData& level, RopeRescue::LevelController* controller) {
  Object* o = root->CreateChild("Home");
  o->SetLocalPosition({level.home, 0});
  auto* home = o->AddComponent<HomeController>();
  if (!AddSprite(o, "Rope/Home", {2.0f, 2.3f}, 2, {0, -0.55f}))
    AddMesh(o, {{{-0.9f, -1.7f}, {0.9f, -1.7f}, {0.9f, 0.3f}, {0, 0.9f}, {-0.9f, 0.3f}}},
            Color::Hex(0xf59e0b), 2);
  Object* exit = o->CreateChild("ExitPoint");
  auto* exitPoint = exit->AddComponent<HomeExitPointController>();
  exitPoint->initAngle = level.initAngle;
  Object* admission = o->CreateChild("AdmissionPoint");
  auto* admissionPoint = admission->AddComponent<HomeAdmissionPoint>();
  admissionPoint->admissionRadius = level.admissionRadius;
  home->exitPoint = exitPoint;
  home->admissionPoint = admissionPoint;
  controller->home = home;
}

void BuildRope(Object* root, const RopeLevelData& level, RopeRescue::LevelController* controller) {
  Object* o = root->CreateChild("Rope");
  auto* rope = o->AddComponent<RopeController>();
  // Must name the layer BuildObstacle assigns; with another layer here the rope would not find the
  // obstacles.
  rope->layermaskObstacle = 1 << GameManager::kLayerRopeObstacle;
  rope->lineWidth2 = level.rope.lineWidth2;
  rope->segmentDistance = level.rope.segmentDistance;
  rope->hemDistance = level.rope.hemDistance;
  rope->DragDistance = level.rope.DragDistance;
  rope->debug = false;
  auto* line = PieceArt::AddLine(o, 1, Color::White(), 12);
  // `lineWidth2` counts as half the rope's width, hence the factor of 2: a value of 0.1 with a
  // thickness factor of 1 would draw a rope 0.2 wide. The thickness factor changes only the
  // drawing, not the value the controller gets.
  line->widthMultiplier = 2 * level.rope.lineWidth2 * art::kRopeThickness;
  line->material = art::RopeMaterial();
  rope->line = line;

  Object* nav = root->CreateChild("Navigator");
  // The free end starts at the home. It is a child of the root, not of the rope object, so its
  // local position is in level coordinates.
  nav->SetLocalPosition({level.home, 0});
  rope->navigator = nav->AddComponent<RopeNavigatorController>();
  if (!AddSprite(nav, "Rope/Navigator", {0.7f, 0.7f}, 14))
    AddMesh(nav, {{{-0.25f, -0.25f}, {0.25f, -0.25f}, {0.25f, 0.25f}, {-0.25f, 0.25f}}}, Color::Hex(0xdc2626),
            14);
  controller->rope = rope;
}

// Builds the goal trigger, the ledge below it and the toilet. The tag and layer go on the goal
// object itself, next to its collider, where the console's target mask can select it.
void BuildGoal(Object* root, const RopeLevelData& level, RopeRescue::LevelController* controller) {
  Object* o = root->CreateChild("Goal");
  o->SetLocalPosition({level.goal, 0});
  o->SetTag("EndPoint");
  o->SetLayer(GameManager::kLayerRopeGoal);
  auto* c = o->AddComponent<CircleCollider2D>();
  c->SetRadius(RopeLevelLoader::kGoalRadius);
  c->SetIsTrigger(true);
  if (!AddSprite(o, "Rope/Goal", {0.8f, 0.8f}, 3))
    AddMesh(o, {{{-0.3f, -0.3f}, {0.3f, -0.3f}, {0.3f, 0.3f}, {-0.3f, 0.3f}}}, Color::Hex(0x22c55e), 3);
  Object* glow = o->CreateChild("Highlight");
  AddSprite(glow, "Rope/GoalGlow", {1.6f, 1.6f}, 2);
  o->AddComponent<EndPoint>()->hintObj = glow;
  controller->goal = o;

  // The ledge the character drops onto and walks along to its toilet.
  Object* ledge = root->CreateChild("Ledge");
  // Taking the smaller and larger x lets the toilet stand on either side of the goal. With the
  // goal at x 2 and the toilet at x 4, the ledge runs from 1.3 to 4.7.
  const float from = std::min(level.goal.x, level.toilet.x) - 0.7f,
              to = std::max(level.goal.x, level.toilet.x) + 0.7f;
  // The ledge's top lies 0.8 below the lower of the two. When that is the toilet, its fallback
  // box, which reaches 0.8 down from its centre, stands exactly on the ledge.
  const float top = std::min(level.goal.y, level.toilet.y) - 0.8f;
  AddMesh(ledge, {{{from, top - 0.3f}, {to, top - 0.3f}, {to, top}, {from, top}}}, art::kRopeLedge, 1);
  AddOutline(ledge, {{{from, top - 0.3f}, {to, top - 0.3f}, {to, top}, {from, top}}}, art::kRopeLedgeEdge,
             0.05f, 1);

  Object* toilet = root->CreateChild("Toilet");
  toilet->SetLocalPosition({level.toilet, 0});
  // The toilet the player chose for their levels, here as in the drawing mode.
  if (SkeletonAnimation* rig = AddRig(toilet, "Art", "toilet", "toilet0", "idle", 2))
    rig->gameObject()->AddComponent<ToiletChangeEvent>()->skeletonAnimation.skeletonAnimation = rig;
  else
    AddMesh(toilet, {{{-0.6f, -0.8f}, {0.6f, -0.8f}, {0.6f, 0.8f}, {-0.6f, 0.8f}}}, Color::Hex(0xe5e7eb), 2);
  controller->toilet = toilet;
}

// Places the character at the home plus the hang offset, which has to match the one its controller
// uses, so both read the same constant.
void BuildCharacter(Object* root, const RopeLevelData& level, RopeRescue::LevelController* controller) {
  Object* o = root->CreateChild("Character");
  o->SetLocalPosition({level.home + glm::vec2(RopeRescue::CharacterController::kHangOffset), 0});
  o->SetTag("Player");
  o->SetLayer(GameManager::kLayerCharacter);
  // A kinematic body is not moved by gravity or contacts, only by code that sets its position or
  // velocity.
  o->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  auto* collider = o->AddComponent<BoxCollider2D>();
  collider->SetSize({RopeLevelLoader::kCharacterWidth, RopeLevelLoader::kCharacterHeight});
  // Shifting the box up by half its height puts its bottom edge on the object's origin, so the
  // origin is at the feet and the box covers y from 0 to 1.4, like the fallback mesh.
  collider->SetOffset({0, RopeLevelLoader::kCharacterHeight / 2});
  collider->SetIsTrigger(true);
  auto* cc = o->AddComponent<RopeRescue::CharacterController>();
  cc->eTypeCharacter = game::eTypeCharacter(level.eTypeCharacter);
  cc->hp = level.hp;
  const bool male = level.eTypeCharacter == 0;
  cc->anim = AddRig(o, "Body", male ? "male" : "female", "skin0", "idle", 20);
  if (SkeletonAnimation* body = cc->anim.get())
    body->gameObject()->AddComponent<MySpineEventHandler>()->soundPath = "Footstep";
  else
    AddMesh(o, {{{-0.4f, 0}, {0.4f, 0}, {0.4f, 1.4f}, {-0.4f, 1.4f}}},
            male ? Color::Hex(0x3b82f6) : Color::Hex(0xec4899), 20);
  // The win pose is a second rig, kept hidden beside the normal body. It has no fallback mesh, so
  // the pointer can stay null and anything that shows it must check.
  cc->winAnim = AddRig(o, "WinBody", male ? "male_win" : "female_win", "win0", "win", 20);
  if (cc->winAnim) cc->winAnim->gameObject()->SetActive(false);
  Object* label = o->CreateChild("HP");
  label->SetLocalPosition({0, 1.95f, 0});
  auto* txt = label->AddComponent<TextRenderer>();
  txt->text = std::to_string(level.hp);  // the authoring step
  txt->fontSize = 0.45f;
  txt->outlineWidth = 0.06f;
  txt->sortingOrder = 21;
  cc->txt = txt;
  // The number is shown only when the character has more than one hit point; with 1 the label
  // exists but stays inactive.
  label->SetActive(level.hp > 1);
  controller->character = cc;
}

// The hint line is a child of the hint object, so switching that one object on or off shows or
// hides the drawing. It starts inactive, and `hintVisible` is only passed on to the controller
// here.
void BuildHint(Object* root, const RopeLevelData& level, RopeRescue::LevelController* controller) {
  Object* hint = root->CreateChild("Hint");
  auto* line = PieceArt::AddLine(hint->CreateChild("HintLine"), 0.12f, art::kRopeHint, 9);
  std::vector<glm::vec3> points;
  for (glm::vec2 p : level.hint) points.push_back({p, 0});
  line->SetPositions(points);
  line->material = art::HintMaterial();
  hint->SetActive(false);
  controller->hint = hint;
  controller->hintVisible = level.hintVisible;
}

}  // namespace

// Returns a tree the caller owns. The level must not be null, since it is dereferenced throughout.
std::unique_ptr<Object> RopeLevelLoader::Build(std::shared_ptr<const RopeLevelData> level,
                                               const std::string& resourcePath) {
  // Names the root after the last part of the path: "RopeRescue/Level7" gives "Level7". Without a
  // slash, rfind returns npos, adding 1 wraps to 0, and the whole string is used.
  auto root = Object::NewDetached(resourcePath.substr(resourcePath.rfind('/') + 1));
  Object* r = root.get();
  auto* controller = r->AddComponent<RopeRescue::LevelController>();
  RopeBackdrop::Add(r, resourcePath);
  for (const auto& s : level->obstacles) BuildObstacle(r, s);
  for (const auto& s : level->traps) BuildTrap(r, s);
  for (const auto& g : level->gold) {
    Object* o = r->CreateChild("Gold");
    o->SetTag("ToiletGold");
    o->SetLocalPosition({g.position, 0});
    auto* c = o->AddComponent<CircleCollider2D>();
    c->SetRadius(g.radius);
    c->SetIsTrigger(true);
    // The sprite's side is twice the radius, so the picture's square just encloses the round
    // trigger.
    if (!AddSprite(o, "Pickup/Gold", glm::vec2(2 * g.radius), 6))
      AddMesh(o,
              {{{-g.radius, -g.radius}, {g.radius, -g.radius}, {g.radius, g.radius}, {-g.radius, g.radius}}},
              Color::Hex(0xfacc15), 6);
  }
  BuildHome(r, *level, controller);
  BuildGoal(r, *level, controller);
  BuildCharacter(r, *level, controller);
  BuildRope(r, *level, controller);
  for (const auto& l : level->lasers) BuildLaser(r, l);
  BuildHint(r, *level, controller);
  controller->dirLeftCharacter = level->dirLeftCharacter;
  controller->dirLeftToilet = level->dirLeftToilet;
  auto* source = r->AddComponent<RopeLevelSource>();
  // This move has to stay after the last read of `level`, which is null from here on. The
  // component then shares ownership, so the data lives at least as long as the root's source
  // component holds it.
  source->data = std::move(level);
  source->resourcePath = resourcePath;
  return root;
}

RopeConsoleController* RopeLevelLoader::MakeConsole(Object* parent) {
  Object* o = Object::Create("RopeConsole", parent);
  // Deactivated before the controller is added, so the controller is never on an active object
  // while it is being set up.
  o->SetActive(false);
  auto* console = o->AddComponent<RopeConsoleController>();
  console->layermaskTarget = 1 << GameManager::kLayerRopeGoal;
  return console;
}

// Does not register by itself: it returns a callable that takes the list for the messages, which
// lets a single file and a whole folder share the same path through Read and Build.
LevelFolder::Registrar RopeLevelLoader::ReadFile(const std::string& file, const std::string& resourcePath) {
  return LevelFolder::Read(RopeLevelFile::Read, file, resourcePath, Build);
}

bool RopeLevelLoader::RegisterLevelFile(const std::string& file, const std::string& resourcePath) {
  // A throwaway list: the messages collected here are dropped on return and do not reach any
  // loader's `problems_`.
  std::vector<std::string> logged;
  return ReadFile(file, resourcePath)(logged);
}

int RopeLevelLoader::RegisterLevels(const std::string& levelsDir) {
  LayerMask::SetLayerName(GameManager::kLayerRopeObstacle, "RopeObstacle");
  LayerMask::SetLayerName(GameManager::kLayerRopeGoal, "RopeGoal");
  // Cleared first, so after a second run the list holds only that run's messages.
  problems_.clear();
  return LevelFolder::Register(levelsDir, kFolder, problems_, ReadFile, 6);
}

int RopeLevelLoader::RegisterLevels() {
  return RegisterLevels(Resources::AssetsDir() + "/levels");
}

}  // namespace hh::game
