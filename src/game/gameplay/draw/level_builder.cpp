/*
 * Turns a LevelData into a tree of objects with colliders, behaviours and pictures. Build creates
 * a detached root and calls one helper for each kind of piece, and each helper hangs its objects
 * under that root. Tags and layers set here mark what a piece is: "Trap" for hazards, "Player" for
 * characters, separate layers for goals and blockers. Where a picture or rig is not available, the
 * helpers draw a coloured mesh of the same shape, so a level can be built without art. The
 * controller and the source data are attached last, once the hint they refer to exists.
 */
#include "game/gameplay/draw/level_builder.h"

#include <algorithm>
#include <vector>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/picture_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/core/game_manager.h"
#include "game/gameplay/draw/car.h"
#include "game/gameplay/draw/character_controller.h"
#include "game/gameplay/draw/draw_order.h"
#include "game/gameplay/draw/level_backdrop.h"
#include "game/gameplay/draw/level_controller.h"
#include "game/gameplay/draw/level_shapes.h"
#include "game/gameplay/draw/monster.h"
#include "game/gameplay/draw/monster_waker.h"
#include "game/gameplay/draw/my_spine_event_handler.h"
#include "game/gameplay/draw/piece_art.h"
#include "game/gameplay/draw/switch_door.h"
#include "game/gameplay/draw/toilet.h"
#include "game/shop/skin_changer.h"

namespace hh::game {
namespace {

using Art = PieceArt;
using Shapes = LevelShapes;

// A moving piece needs a body, so its contacts follow it.
void Kinematic(Object* o) {
  o->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
}

// A piece that moves and kills on touch (a car, a monster).
Object* MovingHazard(Object* root, const char* name, glm::vec2 position) {
  // Shared start of BuildCar and BuildMonster. The caller still has to add a collider and the
  // behaviour that moves the piece.
  Object* o = root->CreateChild(name);
  o->SetTag("Trap");
  o->SetLocalPosition({position, 0});
  Kinematic(o);
  return o;
}

// The rigs key "walk" where a foot lands.
void Footsteps(SkeletonAnimation* rig) {
  rig->gameObject()->AddComponent<MySpineEventHandler>()->soundPath = "Footstep";
}

constexpr Color kMaleColor = Color::Hex(0x3b82f6);
constexpr Color kFemaleColor = Color::Hex(0xec4899);
constexpr Color kBothColor = Color::Hex(0x8b5cf6);

// Builds the object that is touched and walks, with the visible body on a child, "Center", so that
// the body can turn without turning the collider. The two line objects are children as well and
// start hidden; the controller gets their renderers.
void BuildCharacter(Object* root, const LevelData::Character& c) {
  Object* o = root->CreateChild("Character" + std::to_string(c.ID));
  o->SetLocalPosition({c.position, 0});
  o->SetTag("Player");
  o->SetLayer(GameManager::kLayerCharacter);
  Kinematic(o);
  auto* collider = o->AddComponent<BoxCollider2D>();
  collider->SetSize({LevelBuilder::kCharacterWidth, LevelBuilder::kCharacterHeight});
  collider->SetIsTrigger(true);

  // The body turns about its centre; pets spin it. The rigs stand on their feet.
  Object* center = o->CreateChild("Center");
  // Half the body size: the rig goes down by h.y so that its feet meet the bottom edge of the
  // collider, and the plain mesh covers the same box.
  const glm::vec2 h{LevelBuilder::kCharacterWidth * 0.5f, LevelBuilder::kCharacterHeight * 0.5f};
  // Stays null when there is no art; the controller is then given a null skeletonAnimation.
  SkeletonAnimation* body = nullptr;
  if (Art::HasArt())
    body = Art::AddRig(center, c.type == 0 ? "male" : "female", "skin0", "idle", {0, -h.y},
                       DrawOrder::kCharacter);
  else
    Art::AddMesh(center->CreateChild("Body"), {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}},
                 c.type == 0 ? kMaleColor : kFemaleColor, DrawOrder::kCharacter);

  if (body) Footsteps(body);

  auto* cc = o->AddComponent<CharacterController>();
  cc->skeletonAnimation = body;
  cc->ID = c.ID;
  cc->eTypeCharacter = game::eTypeCharacter(c.type);

  Object* line = o->CreateChild("Line");
  cc->lineRenderer = Art::AddLine(line, 0.18f, c.type == 0 ? kMaleColor : kFemaleColor, DrawOrder::kLine);
  line->SetActive(false);
  Object* invalid = o->CreateChild("InvalidLine");
  cc->invalidLineRenderer = Art::AddLine(invalid, 0.12f, Color::Hex(0xef4444), DrawOrder::kInvalidLine);
  invalid->SetActive(false);
}

// Builds one goal. The level's `goal` picks the picture, a toilet rig or a door, while the
// toilet's own type picks who may use it and which sign it carries.
void BuildToilet(Object* root, const LevelData::Toilet& t, game::eTypeGoal goal) {
  Object* o = root->CreateChild("Toilet");
  o->SetLocalPosition({t.position, 0});
  o->SetLayer(GameManager::kLayerToilet);
  auto* collider = o->AddComponent<BoxCollider2D>();
  collider->SetSize(t.size);
  collider->SetIsTrigger(true);
  o->AddComponent<Toilet>()->eTypeToilet = game::eTypeToilet(t.type);
  const glm::vec2 h = t.size * 0.5f;
  if (Art::HasArt()) {
    if (goal == game::eTypeGoal::Toilet) {
      Object* art = o->CreateChild("Art");
      // At 1.2 by 1.6 the rig is drawn at its own scale. A goal of 2.4 by 1.6 stretches it to
      // twice the width, in step with the collider.
      art->SetLocalScale({t.size.x / 1.2f, t.size.y / 1.6f, 1});
      SkeletonAnimation* rig = Art::AddRig(art, "toilet", "toilet0", "idle", {0, 0}, DrawOrder::kGoal);
      rig->gameObject()->AddComponent<ToiletChangeEvent>()->skeletonAnimation.skeletonAnimation = rig;
    } else {
      Art::AddSprite(o, "Goal/Door", t.size, DrawOrder::kGoal);
    }
    // The sign hangs above the goal.
    Object* sign = o->CreateChild("Sign");
    // Measured from the goal's centre: for a goal 1.6 high the sign sits at 0.8 + 0.45 = 1.25.
    sign->SetLocalPosition({0, h.y + 0.45f, 0});
    // Type 2 is eTypeToilet::Both, whose sign is wider than the square ones for a single type.
    if (t.type == 2)
      Art::AddSprite(sign, "Goal/SignBoth", {1.04f, 0.64f}, DrawOrder::kSign);
    else
      Art::AddSprite(sign, t.type == 0 ? "Goal/SignMale" : "Goal/SignFemale", glm::vec2(0.66f),
                     DrawOrder::kSign);
    return;
  }
  // Without art the colour alone tells who the goal is for, so it follows the same three types as
  // the signs.
  const Color color = t.type == 0 ? kMaleColor : t.type == 1 ? kFemaleColor : kBothColor;
  Art::AddMesh(o, {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}},
               Color(color.r, color.g, color.b, 0.45f), DrawOrder::kGoalShape);
}

// Boxes are drawn as spikes and circles as saws. A polygon has no picture, so it takes the outline
// mesh, as does any trap whose sprite could not be added.
void BuildTrap(Object* parent, const std::string& name, const LevelShape& s, Color color) {
  Object* o = parent->CreateChild(name);
  o->SetTag("Trap");
  Shapes::AddCollider(o, s)->SetIsTrigger(true);
  const bool drawn = s.kind == LevelShape::Kind::Box
                         ? Art::AddSprite(o, "Trap/Spikes", s.size, DrawOrder::kTrap)
                     : s.kind == LevelShape::Kind::Circle
                         ? Art::AddSprite(o, "Trap/Saw", glm::vec2(2 * s.radius), DrawOrder::kTrap)
                         : false;
  if (!drawn) Art::AddMesh(o, Shapes::Outline(s), color, DrawOrder::kTrap);
}

void BuildBlocker(Object* root, const LevelShape& s) {
  Object* o = root->CreateChild("Blocker");
  o->SetLayer(GameManager::kLayerBlockLine);
  // Not made a trigger, unlike the colliders of traps and goals.
  Shapes::AddCollider(o, s);
  if (s.kind != LevelShape::Kind::Box || !Art::AddSprite(o, "Block/Wall", s.size, DrawOrder::kBlocker))
    Art::AddMesh(o, Shapes::Outline(s), Color::Hex(0x6b7280), DrawOrder::kBlocker);
}

// The trigger circle, the picture and the fallback mesh all take their size from the file's
// radius, so what is seen matches what can be picked up.
void BuildGold(Object* root, const LevelData::Gold& g) {
  Object* o = root->CreateChild("Gold");
  o->SetTag("ToiletGold");
  o->SetLocalPosition({g.position, 0});
  o->AddComponent<CircleCollider2D>()->SetRadius(g.radius);
  o->GetComponent<CircleCollider2D>()->SetIsTrigger(true);
  if (!Art::AddSprite(o, "Pickup/Gold", glm::vec2(2 * g.radius), DrawOrder::kGold))
    Art::AddMesh(o, Shapes::Outline(Shapes::Circle({0, 0}, g.radius)), Color::Hex(0xfacc15),
                 DrawOrder::kGold);
}

void BuildCar(Object* root, const LevelData::Car& c) {
  Object* o = MovingHazard(root, "Car", c.position);
  auto* collider = o->AddComponent<BoxCollider2D>();
  collider->SetSize(c.size);
  collider->SetIsTrigger(true);
  o->AddComponent<Car>()->targetPos = glm::vec3(c.targetPos, 0);
  // The picture faces right; a car driving up and down is drawn turned.
  const bool drawn = c.size.y > c.size.x
                         ? Art::AddSprite(o, "Car/Car", {c.size.y, c.size.x}, DrawOrder::kCar, 90)
                         : Art::AddSprite(o, "Car/Car", c.size, DrawOrder::kCar);
  if (!drawn)
    Art::AddMesh(o, Shapes::Outline(Shapes::Box({0, 0}, c.size)), Color::Hex(0xf97316), DrawOrder::kCar);
}

void BuildSwitch(Object* root, const LevelData::Switch& s) {
  // The door is deadly while it is shut; its switch opens it for good.
  Object* door = root->CreateChild("Door");
  door->SetTag("Trap");
  Kinematic(door);
  Shapes::AddCollider(door, s.door)->SetIsTrigger(true);
  static const char* kColours[] = {"Yellow", "Red", "Blue"};
  // The clamp keeps the index inside the table whatever number the file holds: a type of 5 takes
  // "Blue".
  const std::string colour = kColours[std::clamp(s.type, 0, 2)];
  if (s.door.kind != LevelShape::Kind::Box ||
      !Art::AddSpriteAlong(door, "Switch/Door" + colour, s.door.size, DrawOrder::kDoor))
    Art::AddMesh(door, Shapes::Outline(s.door), Color::Hex(0x92400e), DrawOrder::kDoor);

  Object* o = root->CreateChild("Switch");
  o->SetLocalPosition({s.position, 0});
  auto* collider = o->AddComponent<BoxCollider2D>();
  collider->SetSize(s.size);
  collider->SetIsTrigger(true);
  auto* sw = o->AddComponent<SwitchDoor>();
  sw->eTypeSwitch = game::eTypeSwitch(s.type);
  sw->door = door;
  sw->doorTargetPos = glm::vec3(s.doorTargetPos, 0);
  // The renderer is added even when its picture is missing, so switchRender is set either way; the
  // mesh below then does the drawing.
  auto* render = o->AddComponent<SpriteRenderer>();
  render->sprite = PictureRegistry::Find("Switch/" + colour);
  render->size = s.size;
  render->sortingOrder = DrawOrder::kSwitch;
  sw->switchRender = render;
  sw->offSpr = PictureRegistry::Find("Switch/" + colour + "Off");
  if (!render->sprite)
    Art::AddMesh(o, Shapes::Outline(Shapes::Box({0, 0}, s.size)), Color::Hex(0x22c55e), DrawOrder::kSwitch);
}

// Returns the object so that Build can pair it with its wake settings.
Object* BuildMonster(Object* root, const LevelData::Monster& m) {
  Object* o = MovingHazard(root, "Monster", m.position);
  auto* collider = o->AddComponent<CircleCollider2D>();
  // Two radii are in play: bodyRadius is the part that touches and is drawn, while `radius` is
  // handed to the Monster component.
  collider->SetRadius(m.bodyRadius);
  collider->SetIsTrigger(true);
  auto* monster = o->AddComponent<Monster>();
  monster->eTypeMonster = game::eTypeMonster(m.type);
  monster->radius = m.radius;
  monster->walkClip = m.walkClip;
  static const char* kSkins[] = {"blue", "green", "orange"};
  if (Art::HasArt()) {
    // Lowered by bodyRadius, so the rig's feet stand at the bottom of the touch circle.
    monster->skeletonAnimation = Art::AddRig(o, "monster", kSkins[std::clamp(m.type, 0, 2)], "idle",
                                             {0, -m.bodyRadius}, DrawOrder::kMonster);
    Footsteps(monster->skeletonAnimation.get());
  } else
    Art::AddMesh(o, Shapes::Outline(Shapes::Circle({0, 0}, m.bodyRadius)), Color::Hex(0x65a30d),
                 DrawOrder::kMonster);
  return o;
}

// One line a character, hidden unless the file shows it from the start.
Object* BuildHint(Object* root, const LevelData& level) {
  Object* hint = root->CreateChild("Hint");
  // Lines follow the file's order of characters, so the first one found under the hint belongs to
  // the first character. A character with no hint points still gets a line, an empty one.
  for (const auto& c : level.characters) {
    // White on a dark rim: one of the two stands out on every backdrop, pale or dark.
    auto* line = Art::AddLine(hint->CreateChild("HintLine"), 0.12f, Color::White(), DrawOrder::kHint);
    line->material.outlineWidth = 0.45f;
    line->material.outlineColor = Color::Hex(0x3a2b45).WithAlpha(0.85f);
    std::vector<glm::vec3> points;
    for (glm::vec2 p : c.hint) points.push_back({p, 0});
    line->SetPositions(points);
  }
  hint->SetActive(level.hintVisible);
  return hint;
}

}  // namespace

// The caller owns the returned tree. `level` must not be null, since it is read without a check.
// It is kept alive afterwards by the LevelSource on the root.
std::unique_ptr<Object> LevelBuilder::Build(std::shared_ptr<const LevelData> level,
                                            const std::string& resourcePath) {
  // The name after the last slash: "Level/Level7" gives "Level7". Without a slash, rfind returns
  // npos and adding 1 wraps it to 0, so the whole path is used.
  auto root = Object::NewDetached(resourcePath.substr(resourcePath.rfind('/') + 1));
  Object* r = root.get();
  LevelBackdrop::Add(r, *level, resourcePath);

  for (const auto& t : level->toilets) BuildToilet(r, t, level->goal);

  for (const LevelShape& s : level->blockers) BuildBlocker(r, s);
  for (const LevelShape& s : level->traps) BuildTrap(r, "Trap", s, Color::Hex(0xdc2626));
  for (const auto& g : level->gold) BuildGold(r, g);
  for (const auto& c : level->cars) BuildCar(r, c);
  for (const auto& s : level->switches) BuildSwitch(r, s);
  std::vector<MonsterWaker::Entry> wakes;
  for (const auto& m : level->monsters) wakes.push_back({BuildMonster(r, m), m.wakeAfter, m.wakeOnWalk});
  // A level without monsters gets no MonsterWaker at all.
  if (!wakes.empty()) r->AddComponent<MonsterWaker>()->monsters = wakes;
  for (const auto& c : level->characters) BuildCharacter(r, c);
  Object* hint = BuildHint(r, *level);

  auto* controller = r->AddComponent<LevelController>();
  controller->eTypeGoal = level->goal;
  controller->hintObj = hint;
  auto* source = r->AddComponent<LevelSource>();
  // The pointer is moved away here, so everything that reads `level` has to come before this line.
  source->data = std::move(level);
  source->resourcePath = resourcePath;
  return root;
}

}  // namespace hh::game
