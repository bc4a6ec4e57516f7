#include "game/gameplay/draw/level_loader.h"

#include <cmath>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/base/triangulator.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/picture_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/run_state.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data_asset.h"
#include "game/core/game_manager.h"
#include "game/gameplay/draw/car.h"
#include "game/gameplay/draw/character_controller.h"
#include "game/gameplay/draw/draw_order.h"
#include "game/gameplay/draw/level_backdrop.h"
#include "game/gameplay/draw/level_controller.h"
#include "game/gameplay/draw/level_file.h"
#include "game/gameplay/draw/monster.h"
#include "game/gameplay/draw/monster_waker.h"
#include "game/gameplay/draw/switch_door.h"
#include "game/gameplay/draw/toilet.h"
#include "game/shop/skin_changer.h"

namespace hh::game {
namespace {

namespace fs = std::filesystem;

constexpr float kPi = 3.14159265358979f;

// Outline of a shape around its own position, for meshes.
std::vector<glm::vec2> Outline(const LevelShape& s) {
  switch (s.kind) {
    case LevelShape::Kind::Box: {
      const glm::vec2 h = s.size * 0.5f;
      return {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    }
    case LevelShape::Kind::Circle: {
      std::vector<glm::vec2> out;
      for (int i = 0; i < 24; ++i) {
        const float a = 2 * kPi * float(i) / 24;
        out.push_back({s.radius * std::cos(a), s.radius * std::sin(a)});
      }
      return out;
    }
    case LevelShape::Kind::Polygon:
      return s.points;
  }
  return {};
}

void AddMesh(Object* o, const std::vector<glm::vec2>& outline, Color color, int order) {
  auto mesh = std::make_shared<Mesh>();
  for (glm::vec2 p : outline) mesh->vertices.push_back({p, 0});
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

// Places `o` at the shape and gives it the matching collider.
Collider2D* AddShape(Object* o, const LevelShape& s) {
  o->SetLocalPosition({s.position, 0});
  o->SetLocalEulerZ(s.rotation);
  switch (s.kind) {
    case LevelShape::Kind::Box: {
      auto* c = o->AddComponent<BoxCollider2D>();
      c->SetSize(s.size);
      return c;
    }
    case LevelShape::Kind::Circle: {
      auto* c = o->AddComponent<CircleCollider2D>();
      c->SetRadius(s.radius);
      return c;
    }
    case LevelShape::Kind::Polygon: {
      auto* c = o->AddComponent<PolygonCollider2D>();
      c->SetPoints(s.points);
      return c;
    }
  }
  return nullptr;
}

LevelShape Box(glm::vec2 position, glm::vec2 size) {
  LevelShape s;
  s.position = position;
  s.size = size;
  return s;
}

LevelShape Circle(glm::vec2 position, float radius) {
  LevelShape s;
  s.kind = LevelShape::Kind::Circle;
  s.position = position;
  s.radius = radius;
  return s;
}

// A moving piece needs a body, so its contacts follow it.
void Kinematic(Object* o) {
  o->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
}

LineRenderer* AddLine(Object* o, float width, Color color, int order) {
  auto* line = o->AddComponent<LineRenderer>();
  line->useWorldSpace = true;
  line->startWidth = line->endWidth = width;
  line->startColor = line->endColor = color;
  line->material.color = color;
  line->sortingOrder = order;
  return line;
}

// The art is drawn where the pictures exist; without them (tools, some tests) plain shapes stand in.
bool AddSprite(Object* o, const std::string& picture, glm::vec2 size, int order, float degrees = 0) {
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

// A tall picture laid along a shape that may be wide: turned a quarter when the shape is wider.
bool AddSpriteAlong(Object* o, const std::string& picture, glm::vec2 size, int order) {
  return size.x > size.y ? AddSprite(o, picture, {size.y, size.x}, order, 90)
                         : AddSprite(o, picture, size, order);
}

SkeletonAnimation* AddRig(Object* o, const std::string& rig, const std::string& skin,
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

bool HasArt() {
  return PictureRegistry::Has("Pickup/Gold");
}

constexpr Color kMaleColor = Color::Hex(0x3b82f6);
constexpr Color kFemaleColor = Color::Hex(0xec4899);
constexpr Color kBothColor = Color::Hex(0x8b5cf6);

void BuildCharacter(Object* root, const LevelData::Character& c) {
  Object* o = root->CreateChild("Character" + std::to_string(c.ID));
  o->SetLocalPosition({c.position, 0});
  o->SetTag("Player");
  o->SetLayer(GameManager::kLayerCharacter);
  Kinematic(o);
  auto* collider = o->AddComponent<BoxCollider2D>();
  collider->SetSize({LevelLoader::kCharacterWidth, LevelLoader::kCharacterHeight});
  collider->SetIsTrigger(true);

  // The body turns about its centre; pets spin it. The rigs stand on their feet.
  Object* center = o->CreateChild("Center");
  const glm::vec2 h{LevelLoader::kCharacterWidth * 0.5f, LevelLoader::kCharacterHeight * 0.5f};
  SkeletonAnimation* body = nullptr;
  if (HasArt())
    body = AddRig(center, c.type == 0 ? "male" : "female", "skin0", "idle", {0, -h.y}, DrawOrder::kCharacter);
  else
    AddMesh(center->CreateChild("Body"), {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}},
            c.type == 0 ? kMaleColor : kFemaleColor, DrawOrder::kCharacter);

  auto* cc = o->AddComponent<CharacterController>();
  cc->skeletonAnimation = body;
  cc->ID = c.ID;
  cc->eTypeCharacter = game::eTypeCharacter(c.type);

  Object* line = o->CreateChild("Line");
  cc->lineRenderer = AddLine(line, 0.18f, c.type == 0 ? kMaleColor : kFemaleColor, DrawOrder::kLine);
  line->SetActive(false);
  Object* invalid = o->CreateChild("InvalidLine");
  cc->invalidLineRenderer = AddLine(invalid, 0.12f, Color::Hex(0xef4444), DrawOrder::kInvalidLine);
  invalid->SetActive(false);
}

void BuildToilet(Object* root, const LevelData::Toilet& t, game::eTypeGoal goal) {
  Object* o = root->CreateChild("Toilet");
  o->SetLocalPosition({t.position, 0});
  o->SetLayer(GameManager::kLayerToilet);
  auto* collider = o->AddComponent<BoxCollider2D>();
  collider->SetSize(t.size);
  collider->SetIsTrigger(true);
  o->AddComponent<Toilet>()->eTypeToilet = game::eTypeToilet(t.type);
  const glm::vec2 h = t.size * 0.5f;
  if (HasArt()) {
    if (goal == game::eTypeGoal::Toilet) {
      Object* art = o->CreateChild("Art");
      art->SetLocalScale({t.size.x / 1.2f, t.size.y / 1.6f, 1});
      SkeletonAnimation* rig = AddRig(art, "toilet", "toilet0", "idle", {0, 0}, DrawOrder::kGoal);
      rig->gameObject()->AddComponent<ToiletChangeEvent>()->skeletonAnimation.skeletonAnimation = rig;
    } else {
      AddSprite(o, "Goal/Door", t.size, DrawOrder::kGoal);
    }
    // The sign hangs above the goal.
    Object* sign = o->CreateChild("Sign");
    sign->SetLocalPosition({0, h.y + 0.45f, 0});
    if (t.type == 2)
      AddSprite(sign, "Goal/SignBoth", {1.04f, 0.64f}, DrawOrder::kSign);
    else
      AddSprite(sign, t.type == 0 ? "Goal/SignMale" : "Goal/SignFemale", glm::vec2(0.66f), DrawOrder::kSign);
    return;
  }
  const Color color = t.type == 0 ? kMaleColor : t.type == 1 ? kFemaleColor : kBothColor;
  AddMesh(o, {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}, Color(color.r, color.g, color.b, 0.45f),
          DrawOrder::kGoalShape);
}

void BuildTrap(Object* parent, const std::string& name, const LevelShape& s, Color color) {
  Object* o = parent->CreateChild(name);
  o->SetTag("Trap");
  AddShape(o, s)->SetIsTrigger(true);
  const bool drawn = s.kind == LevelShape::Kind::Box ? AddSprite(o, "Trap/Spikes", s.size, DrawOrder::kTrap)
                     : s.kind == LevelShape::Kind::Circle
                         ? AddSprite(o, "Trap/Saw", glm::vec2(2 * s.radius), DrawOrder::kTrap)
                         : false;
  if (!drawn) AddMesh(o, Outline(s), color, DrawOrder::kTrap);
}

}  // namespace

void LevelLoader::NameLayers() {
  LayerMask::SetLayerName(GameManager::kLayerCharacter, "Character");
  LayerMask::SetLayerName(GameManager::kLayerToilet, "Toilet");
  LayerMask::SetLayerName(GameManager::kLayerBlockLine, "BlockLine");
}

std::unique_ptr<Object> LevelLoader::Build(std::shared_ptr<const LevelData> level,
                                           const std::string& resourcePath) {
  auto root = Object::NewDetached(resourcePath.substr(resourcePath.rfind('/') + 1));
  Object* r = root.get();
  LevelBackdrop::Add(r, *level, resourcePath);

  for (const auto& t : level->toilets) BuildToilet(r, t, level->goal);

  for (const LevelShape& s : level->blockers) {
    Object* o = r->CreateChild("Blocker");
    o->SetLayer(GameManager::kLayerBlockLine);
    AddShape(o, s);
    if (s.kind != LevelShape::Kind::Box || !AddSprite(o, "Block/Wall", s.size, DrawOrder::kBlocker))
      AddMesh(o, Outline(s), Color::Hex(0x6b7280), DrawOrder::kBlocker);
  }
  for (const LevelShape& s : level->traps) BuildTrap(r, "Trap", s, Color::Hex(0xdc2626));

  for (const auto& g : level->gold) {
    Object* o = r->CreateChild("Gold");
    o->SetTag("ToiletGold");
    o->SetLocalPosition({g.position, 0});
    o->AddComponent<CircleCollider2D>()->SetRadius(g.radius);
    o->GetComponent<CircleCollider2D>()->SetIsTrigger(true);
    if (!AddSprite(o, "Pickup/Gold", glm::vec2(2 * g.radius), DrawOrder::kGold))
      AddMesh(o, Outline(Circle({0, 0}, g.radius)), Color::Hex(0xfacc15), DrawOrder::kGold);
  }

  for (const auto& c : level->cars) {
    Object* o = r->CreateChild("Car");
    o->SetTag("Trap");
    o->SetLocalPosition({c.position, 0});
    Kinematic(o);
    auto* collider = o->AddComponent<BoxCollider2D>();
    collider->SetSize(c.size);
    collider->SetIsTrigger(true);
    o->AddComponent<Car>()->targetPos = glm::vec3(c.targetPos, 0);
    // The picture faces right; a car driving up and down is drawn turned.
    const bool drawn = c.size.y > c.size.x
                           ? AddSprite(o, "Car/Car", {c.size.y, c.size.x}, DrawOrder::kCar, 90)
                           : AddSprite(o, "Car/Car", c.size, DrawOrder::kCar);
    if (!drawn) AddMesh(o, Outline(Box({0, 0}, c.size)), Color::Hex(0xf97316), DrawOrder::kCar);
  }

  for (const auto& s : level->switches) {
    // The door is deadly while it is shut; its switch opens it for good.
    Object* door = r->CreateChild("Door");
    door->SetTag("Trap");
    Kinematic(door);
    AddShape(door, s.door)->SetIsTrigger(true);
    static const char* kColours[] = {"Yellow", "Red", "Blue"};
    const std::string colour = kColours[std::clamp(s.type, 0, 2)];
    if (s.door.kind != LevelShape::Kind::Box ||
        !AddSpriteAlong(door, "Switch/Door" + colour, s.door.size, DrawOrder::kDoor))
      AddMesh(door, Outline(s.door), Color::Hex(0x92400e), DrawOrder::kDoor);

    Object* o = r->CreateChild("Switch");
    o->SetLocalPosition({s.position, 0});
    auto* collider = o->AddComponent<BoxCollider2D>();
    collider->SetSize(s.size);
    collider->SetIsTrigger(true);
    auto* sw = o->AddComponent<SwitchDoor>();
    sw->eTypeSwitch = game::eTypeSwitch(s.type);
    sw->door = door;
    sw->doorTargetPos = glm::vec3(s.doorTargetPos, 0);
    auto* render = o->AddComponent<SpriteRenderer>();
    render->sprite = PictureRegistry::Find("Switch/" + colour);
    render->size = s.size;
    render->sortingOrder = DrawOrder::kSwitch;
    sw->switchRender = render;
    sw->offSpr = PictureRegistry::Find("Switch/" + colour + "Off");
    if (!render->sprite) AddMesh(o, Outline(Box({0, 0}, s.size)), Color::Hex(0x22c55e), DrawOrder::kSwitch);
  }

  std::vector<MonsterWaker::Entry> wakes;
  for (const auto& m : level->monsters) {
    Object* o = r->CreateChild("Monster");
    o->SetTag("Trap");
    o->SetLocalPosition({m.position, 0});
    Kinematic(o);
    auto* collider = o->AddComponent<CircleCollider2D>();
    collider->SetRadius(m.bodyRadius);
    collider->SetIsTrigger(true);
    auto* monster = o->AddComponent<Monster>();
    monster->eTypeMonster = game::eTypeMonster(m.type);
    monster->radius = m.radius;
    monster->walkClip = m.walkClip;
    static const char* kSkins[] = {"blue", "green", "orange"};
    if (HasArt())
      monster->skeletonAnimation = AddRig(o, "monster", kSkins[std::clamp(m.type, 0, 2)], "idle",
                                          {0, -m.bodyRadius}, DrawOrder::kMonster);
    else
      AddMesh(o, Outline(Circle({0, 0}, m.bodyRadius)), Color::Hex(0x65a30d), DrawOrder::kMonster);
    wakes.push_back({o, m.wakeAfter, m.wakeOnWalk});
  }
  if (!wakes.empty()) r->AddComponent<MonsterWaker>()->monsters = wakes;

  for (const auto& c : level->characters) BuildCharacter(r, c);

  Object* hint = r->CreateChild("Hint");
  for (const auto& c : level->characters) {
    auto* line = AddLine(hint->CreateChild("HintLine"), 0.1f, Color(1, 1, 1, 0.7f), DrawOrder::kHint);
    std::vector<glm::vec3> points;
    for (glm::vec2 p : c.hint) points.push_back({p, 0});
    line->SetPositions(points);
  }
  hint->SetActive(level->hintVisible);

  auto* controller = r->AddComponent<LevelController>();
  controller->eTypeGoal = level->goal;
  controller->hintObj = hint;
  auto* source = r->AddComponent<LevelSource>();
  source->data = std::move(level);
  source->resourcePath = resourcePath;
  return root;
}

bool LevelLoader::RegisterLevelFile(const std::string& file, const std::string& resourcePath) {
  std::string message;
  auto parsed = LevelFile::Read(file, message);
  if (!parsed) {
    Debug::LogError(message);
    RunState::OnReset([] { problems_.clear(); });
    problems_.push_back(message);
    Resources::Unregister(resourcePath);
    return false;
  }
  auto level = std::make_shared<const LevelData>(std::move(*parsed));
  Resources::Register(resourcePath, [level, resourcePath] { return Build(level, resourcePath); });
  return true;
}

int LevelLoader::RegisterLevels(const std::string& levelsDir) {
  NameLayers();
  problems_.clear();
  int good = 0;
  for (const std::string& folder : kFolders) {
    std::error_code ec;
    const fs::path dir = fs::path(levelsDir) / folder;
    if (!fs::is_directory(dir, ec)) continue;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
      const fs::path& p = entry.path();
      if (p.extension() != ".json") continue;
      const std::string stem = p.stem().string();
      if (stem.rfind("Level", 0) != 0 || stem.size() == 5 ||
          stem.find_first_not_of("0123456789", 5) != std::string::npos) {
        RunState::OnReset([] { problems_.clear(); });
        problems_.push_back("Level: " + p.string() +
                            ": not named Level<N>.json, so no level number; skipped");
        Debug::LogWarning(problems_.back());
        continue;
      }
      good += RegisterLevelFile(p.string(), folder + "/" + stem) ? 1 : 0;
    }
  }
  return good;
}

int LevelLoader::RegisterLevels() {
  return RegisterLevels(Resources::AssetsDir() + "/levels");
}

void RegisterLevels() {
  LevelLoader::RegisterLevels();
}

}  // namespace hh::game
