/*
 * Describes the particle effects and registers them twice under one name: the settings with
 * ParticleSystem, and with Resources a factory that builds an object playing them. Burst and Brush
 * fill in the settings that related effects share, and the effect functions override the rest.
 * Effects and Brushes list the one-shot effects and the drawing trails; both registration and the
 * name queries read these lists, so a new row reaches both. RegisterVfxArt has to run before the
 * effects can be created by name.
 */
#include "game/art/vfx_art.h"

#include "engine/render/particle_system.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/gameplay/draw/draw_order.h"
#include "game/toolkit/auto_disable.h"

namespace hh::game::art {
namespace {

using Shape = EmitterPreset::Shape;

// Filled during static initialisation, so code that reads it must not run from another file's
// static initialisers.
const std::vector<Color> kParty = {Color::Hex(0xff4d79), Color::Hex(0xffc531), Color::Hex(0x3d8bfd),
                                   Color::Hex(0x52c468), Color::Hex(0x8e5bd9), Color::Hex(0xff9a3c)};

// Out of line: GCC's -O2 misreads the inlined default colour list as uninitialised.
[[gnu::noinline]] EmitterPreset Blank() {
  return EmitterPreset();
}

EmitterPreset Burst(int count, float lifetime) {
  EmitterPreset p = Blank();
  p.duration = lifetime;
  p.bursts = {{0, count}};
  p.lifetimeMin = lifetime * 0.6f;
  p.lifetimeMax = lifetime;
  return p;
}

EmitterPreset Confetti() {
  EmitterPreset p = Burst(70, 1.6f);
  p.speedMin = 3;
  p.speedMax = 7;
  // The range is centred on 90 degrees, straight up, and the downward gravity then brings the
  // pieces back.
  p.angleMin = 50;
  p.angleMax = 130;
  p.sizeMin = 0.12f;
  p.sizeMax = 0.22f;
  p.gravity = {0, -7};
  p.drag = 1.2f;
  p.spinMin = -360;
  p.spinMax = 360;
  p.colors = kParty;
  p.shape = Shape::Confetti;
  return p;
}

// A rising fountain of the sex's colour and sign shape: stars for men, hearts for women.
EmitterPreset Win(bool female) {
  EmitterPreset p = Burst(18, 1.4f);
  // Adds a stream to the opening burst: 10 a second over 1.4 seconds is about 14 more on top of
  // the 18. The positive gravity keeps them rising.
  p.rateOverTime = 10;
  p.speedMin = 1.2f;
  p.speedMax = 2.4f;
  p.angleMin = 65;
  p.angleMax = 115;
  p.sizeMin = 0.2f;
  p.sizeMax = 0.34f;
  p.endSizeFactor = 0.4f;
  p.gravity = {0, 0.6f};
  p.spawnRadius = 0.3f;
  p.fadeIn = 0.1f;
  p.fadeOut = 0.4f;
  p.shape = female ? Shape::Heart : Shape::Star;
  p.colors = female ? std::vector<Color>{Color::Hex(0xff4d79), Color::Hex(0xff8fb8), Color::Hex(0xffd1e3)}
                    : std::vector<Color>{Color::Hex(0x3d8bfd), Color::Hex(0x7fc4ff), Color::Hex(0xffc531)};
  return p;
}

EmitterPreset Trap() {
  EmitterPreset p = Burst(26, 0.7f);
  p.speedMin = 2;
  p.speedMax = 5;
  p.sizeMin = 0.1f;
  p.sizeMax = 0.22f;
  p.endSizeFactor = 0.2f;
  p.drag = 3;
  p.shape = Shape::Spark;
  p.colors = {Color::Hex(0xff6a2b), Color::Hex(0xffd23f), Color::Hex(0xffffff), Color::Hex(0x6e7582)};
  // Appends to the burst list that Burst set up, giving 27 particles at time 0; assigning the list
  // instead would drop the first 26.
  p.bursts.push_back({0, 1});
  return p;
}

EmitterPreset Fighting() {
  // Does not use Burst because the emission time differs from the particle life: it emits for 1
  // second while particles live at most 0.6, which matches the 1.6 second delay in Effects.
  EmitterPreset p = Blank();
  p.duration = 1;
  p.rateOverTime = 22;
  p.bursts = {{0, 8}};
  p.lifetimeMin = 0.3f;
  p.lifetimeMax = 0.6f;
  p.speedMin = 1;
  p.speedMax = 3;
  p.sizeMin = 0.2f;
  p.sizeMax = 0.4f;
  p.spawnRadius = 0.35f;
  p.endSizeFactor = 0.3f;
  p.spinMin = -200;
  p.spinMax = 200;
  p.shape = Shape::Star;
  p.colors = {Color::Hex(0xffffff), Color::Hex(0xffc531), Color::Hex(0xff4d4d)};
  return p;
}

EmitterPreset ToiletGold() {
  EmitterPreset p = Burst(20, 0.8f);
  p.speedMin = 1.5f;
  p.speedMax = 3.5f;
  p.sizeMin = 0.12f;
  p.sizeMax = 0.24f;
  p.endSizeFactor = 0.1f;
  p.drag = 2.5f;
  p.gravity = {0, 1};
  p.shape = Shape::Star;
  p.colors = {Color::Hex(0xffc531), Color::Hex(0xffe27a), Color::Hex(0xffffff)};
  return p;
}

// The brushes: particles left behind the finger as it draws.
EmitterPreset Brush(Shape shape, std::vector<Color> colors, float size) {
  EmitterPreset p = Blank();
  p.looping = true;
  p.duration = 1;
  // Spawning by distance keeps the trail's spacing the same for slow and fast strokes.
  p.rateOverDistance = 9;
  p.lifetimeMin = 0.35f;
  p.lifetimeMax = 0.7f;
  p.speedMin = 0.2f;
  p.speedMax = 0.8f;
  p.sizeMin = size * 0.6f;
  p.sizeMax = size;
  p.endSizeFactor = 0.2f;
  p.spawnRadius = 0.12f;
  p.shape = shape;
  p.colors = std::move(colors);
  return p;
}

struct Effect {
  std::string name;
  EmitterPreset preset;
  float disableAfter;  // seconds, for pooled one-shot effects
};

std::vector<Effect> Effects() {
  return {
      {"VFX/VFX_Confetti", Confetti(), 2},    {"VFX/VFX_Male_Win", Win(false), 2},
      {"VFX/VFX_Female_Win", Win(true), 2},   {"VFX/VFX_Trap", Trap(), 1},
      {"VFX/VFX_Fighting", Fighting(), 1.6f}, {"VFX/VFX_ToiletGold", ToiletGold(), 1},
  };
}

// The delay of 0.8 seconds outlasts the longest brush particle, 0.7, so a trail can fade out
// before its object is disabled.
std::vector<Effect> Brushes() {
  return {
      {"VFX/Brush0", Brush(Shape::Circle, {Color(1, 1, 1, 0.9f), Color::Hex(0xbfe9ff)}, 0.14f), 0.8f},
      {"VFX/Brush1", Brush(Shape::Star, {Color::Hex(0xffc531), Color::Hex(0xfff3b0)}, 0.22f), 0.8f},
      {"VFX/Brush2", Brush(Shape::Heart, {Color::Hex(0xff4d79), Color::Hex(0xff8fb8)}, 0.22f), 0.8f},
      {"VFX/Brush3", Brush(Shape::Confetti, kParty, 0.16f), 0.8f},
      {"VFX/Brush4", Brush(Shape::Ring, {Color::Hex(0x7fc4ff), Color(1, 1, 1, 0.8f)}, 0.2f), 0.8f},
  };
}

// The factory captures copies of the name and delay, since the Effect belongs to a temporary list
// that is gone by the time an object is made. The preset is registered first because the factory
// looks it up by name and dereferences the result.
void RegisterEffect(const Effect& e) {
  ParticleSystem::RegisterPreset(e.name, e.preset);
  Resources::Register(e.name, [name = e.name, delay = e.disableAfter] {
    // Keeps the part after the last slash: "VFX/VFX_Trap" becomes "VFX_Trap". Without a slash,
    // npos + 1 wraps to 0 and the whole name is kept.
    auto o = Object::NewDetached(name.substr(name.rfind('/') + 1));
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->preset = name;
    ps->sortingOrder = DrawOrder::kEffects;
    // One-shot effects switch themselves off so the pool can hand them out again.
    auto* off = o->AddComponent<AutoDisable>();
    off->delay = delay;
    // False for the looping brushes, so their countdown does not begin on awake.
    off->startOnAwake = !ParticleSystem::FindPreset(name)->looping;
    return o;
  });
}

std::vector<std::string> Names(const std::vector<Effect>& effects) {
  std::vector<std::string> out;
  for (auto& e : effects) out.push_back(e.name);
  return out;
}

}  // namespace

void RegisterVfxArt() {
  for (const Effect& e : Effects()) RegisterEffect(e);
  for (const Effect& e : Brushes()) RegisterEffect(e);
}

// Built on the first call and kept, so the reference stays valid. It follows the order of Effects
// and does not depend on registration.
const std::vector<std::string>& EffectNames() {
  static const std::vector<std::string> names = Names(Effects());
  return names;
}

// Position i holds "VFX/Brush" followed by i, so reordering Brushes would break that match.
const std::vector<std::string>& BrushEffectNames() {
  static const std::vector<std::string> names = Names(Brushes());
  return names;
}

}  // namespace hh::game::art
