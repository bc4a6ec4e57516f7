/*
 * Runs particle effects from named presets. Each frame Update passes scaled frame time to
 * Simulate, which moves and ages the live particles, drops the dead, then spawns new ones from
 * bursts, a time rate and a distance rate; Draw turns what is left into draw-list shapes. Presets
 * sit in one static map and are looked up again by name on each use, so registering a name anew
 * also changes systems already running. Play must come before Simulate will emit, but particles
 * already born keep moving after Stop.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/object.h"
#include "engine/time/time.h"

namespace hh {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180;

// The state steps by an odd constant, so it passes through all 64-bit values before repeating and
// any seed works, zero included.
uint64_t SplitMix(uint64_t& state) {
  uint64_t z = (state += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

// Shapes are laid out about the origin in a unit box, then scaled by `size`, turned by `angle`
// degrees and moved to `c`.
Path ShapePath(EmitterPreset::Shape shape, glm::vec2 c, float size, float angle) {
  Affine2 t = Affine2::TRS(c, angle * kDegToRad, {size, size});
  Path path;
  auto poly = [&](std::initializer_list<glm::vec2> unit) {
    std::vector<glm::vec2> pts;
    for (glm::vec2 p : unit) pts.push_back(t.Apply(p));
    path.Polygon(pts);
  };
  switch (shape) {
    case EmitterPreset::Shape::Square:
      poly({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
      break;
    case EmitterPreset::Shape::Confetti: {
      // A paper strip that tumbles: its height swings with the spin.
      float h = 0.3f * std::abs(std::cos(angle * 2 * kDegToRad)) + 0.05f;
      // `h` is half the height: 0.35 at angle 0, 0.05 at 45 degrees, so the strip never thins to
      // nothing.
      poly({{-0.5f, -h}, {0.5f, -h}, {0.5f, h}, {-0.5f, h}});
      break;
    }
    case EmitterPreset::Shape::Star: {
      std::vector<glm::vec2> pts;
      for (int i = 0; i < 10; ++i) {
        // Even points are tips and odd ones notches, 36 degrees apart from straight up.
        float r = i % 2 ? 0.22f : 0.5f;
        float a = std::numbers::pi_v<float> / 2 + float(i) * std::numbers::pi_v<float> / 5;
        pts.push_back(t.Apply({r * std::cos(a), r * std::sin(a)}));
      }
      path.Polygon(pts);
      break;
    }
    case EmitterPreset::Shape::Heart: {
      // Two mirrored curves, from the bottom tip up to the notch at 0.22 and back down.
      path.MoveTo(t.Apply({0, -0.45f}));
      path.CubicTo(t.Apply({-0.55f, -0.05f}), t.Apply({-0.5f, 0.5f}), t.Apply({0, 0.22f}));
      path.CubicTo(t.Apply({0.5f, 0.5f}), t.Apply({0.55f, -0.05f}), t.Apply({0, -0.45f}));
      path.Close();
      break;
    }
    default:
      path.Circle(c, size / 2);
      break;
  }
  return path;
}
}  // namespace

// Built on the first call, so presets can be registered during static initialisation in any order.
std::map<std::string, EmitterPreset>& ParticleSystem::Presets() {
  static std::map<std::string, EmitterPreset> presets;
  return presets;
}

void ParticleSystem::RegisterPreset(const std::string& name, EmitterPreset preset) {
  preset.maxParticles = std::clamp(preset.maxParticles, 0, 5000);
  if (preset.colors.empty()) preset.colors.push_back(Color::White());
  Presets()[name] = std::move(preset);
}

const EmitterPreset* ParticleSystem::FindPreset(const std::string& name) {
  auto& p = Presets();
  auto it = p.find(name);
  return it == p.end() ? nullptr : &it->second;
}

// Live particles and the clock carry over. Particles don't store gravity, drag or shape, so they
// take the new preset's at once.
void ParticleSystem::SetPreset(const std::string& name) {
  if (!FindPreset(name)) {
    Debug::LogWarning("Render: no particle preset named \"" + name + "\"");
    return;
  }
  preset = name;
}

// `preset` is public and may hold a name nobody registered. The fallback has no rates or bursts,
// so playing it emits nothing.
const EmitterPreset& ParticleSystem::Current() const {
  const EmitterPreset* p = FindPreset(preset);
  return p ? *p : fallback_;
}

glm::vec2 ParticleSystem::EmitterPosition() const {
  return gameObject() ? glm::vec2(gameObject()->position()) : glm::vec2(0);
}

// The top 24 bits fit a float exactly, so `u` is in [0, 1). The final addition can still round up
// to `b`, as Uniform(1, 2) can for the largest `u`.
float ParticleSystem::Uniform(float a, float b) {
  float u = float(SplitMix(rng_) >> 40) / float(1 << 24);
  return a + (b - a) * u;
}

// Ignored while already playing, so a restart needs Stop first.
void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = emitting_ = true;
  time_ = emitDebt_ = distanceDebt_ = 0;
  nextBurst_ = 0;
  // Starts the distance count here; otherwise the first step would emit for the whole way from an
  // old position.
  lastPosition_ = EmitterPosition();
  // One draw from the game's source per play keeps effects repeatable under a seed.
  rng_ = Random::Next();
}

void ParticleSystem::Stop(bool clear) {
  playing_ = emitting_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() {
  particles_.clear();
}

// The order matters: Play returns early unless stopped, and it records the position, so the move
// must come before it or the jump would count as distance travelled.
void ParticleSystem::RestartAt(glm::vec3 position) {
  Stop(true);
  if (gameObject()) gameObject()->SetPosition(position);
  Play();
}

// Works while stopped too, but Spawn still drops whatever exceeds maxParticles.
void ParticleSystem::Emit(int count) {
  const EmitterPreset& p = Current();
  glm::vec2 at = Current().worldSpace ? EmitterPosition() : glm::vec2(0);
  for (int i = 0; i < count; ++i) Spawn(p, at);
}

// The order of the Uniform calls decides what a seed produces: adding or moving one changes the
// values that follow.
void ParticleSystem::Spawn(const EmitterPreset& p, glm::vec2 at) {
  if (int(particles_.size()) >= p.maxParticles) return;
  Particle q;
  float dir = Uniform(p.angleMin, p.angleMax) * kDegToRad;
  float speed = Uniform(p.speedMin, p.speedMax);
  q.velocity = speed * glm::vec2(std::cos(dir), std::sin(dir));
  q.position = at;
  if (p.spawnRadius > 0) {
    // The square root spreads particles evenly over the area: a draw of 0.25 lands at half the
    // radius, which encloses a quarter of the disc. Without it they would crowd the centre.
    float a = Uniform(0, 2 * std::numbers::pi_v<float>), r = p.spawnRadius * std::sqrt(Uniform(0, 1));
    q.position += r * glm::vec2(std::cos(a), std::sin(a));
  }
  // The floor keeps Draw's age / lifetime from dividing by zero.
  q.lifetime = std::max(0.01f, Uniform(p.lifetimeMin, p.lifetimeMax));
  q.size = Uniform(p.sizeMin, p.sizeMax);
  q.angle = Uniform(0, 360);
  q.spin = Uniform(p.spinMin, p.spinMax);
  size_t pick = std::min(p.colors.size() - 1, size_t(Uniform(0, float(p.colors.size()))));
  q.color = p.colors.empty() ? Color::White() : p.colors[pick];
  particles_.push_back(q);
}

void ParticleSystem::Simulate(float dt) {
  // Written as !(dt > 0) so that NaN is turned away along with zero and negative steps.
  if (!(dt > 0) || !std::isfinite(dt)) return;
  const EmitterPreset& p = Current();
  for (Particle& q : particles_) {
    q.age += dt;
    q.velocity += p.gravity * dt;
    // Without the floor a long step would reverse the motion: drag 5 with dt 0.25 gives a factor
    // of -0.25.
    q.velocity *= std::max(0.0f, 1 - p.drag * dt);
    q.position += q.velocity * dt;
    q.angle += q.spin * dt;
  }
  // Done before spawning, so the dead free their places under maxParticles. New particles first
  // move on the next step.
  std::erase_if(particles_, [](const Particle& q) { return q.age >= q.lifetime; });
  if (!playing_ || !emitting_) return;

  glm::vec2 here = EmitterPosition();
  glm::vec2 at = p.worldSpace ? here : glm::vec2(0);
  time_ += dt;
  // The index only moves forward within a cycle, so bursts must be listed by rising time; an early
  // one behind a later one waits for it.
  while (nextBurst_ < p.bursts.size() && p.bursts[nextBurst_].time <= time_) {
    for (int i = 0; i < p.bursts[nextBurst_].count; ++i) Spawn(p, at);
    ++nextBurst_;
  }
  // Fractions carry over: 30 a second at dt 0.05 owes 1.5, so one spawns and 0.5 stays. Spawns
  // refused by a full system are still paid off, so they don't pile up.
  emitDebt_ += p.rateOverTime * dt;
  for (; emitDebt_ >= 1; emitDebt_ -= 1) Spawn(p, at);
  if (p.rateOverDistance > 0 && p.worldSpace) {
    float moved = glm::length(here - lastPosition_);
    distanceDebt_ += moved * p.rateOverDistance;
    // Spread them along the way the emitter came, so a fast finger leaves no gaps.
    int n = int(distanceDebt_);
    // With n = 4 they land at 0.25, 0.5, 0.75 and 1 of the way; the start is left out because the
    // previous step ended there.
    for (int i = 0; i < n; ++i) Spawn(p, glm::mix(lastPosition_, here, float(i + 1) / float(n)));
    distanceDebt_ -= float(n);
  }
  lastPosition_ = here;
  if (time_ >= p.duration) {
    if (p.looping && p.duration > 0) {
      // Keeps the overshoot, so cycles don't drift: 1.03 in a cycle of 1 goes on from 0.03. The
      // duration test above keeps fmod from a zero divisor, which would give NaN.
      time_ = std::fmod(time_, p.duration);
      nextBurst_ = 0;
    } else {
      emitting_ = false;
      playing_ = false;
    }
  }
}

void ParticleSystem::OnEnable() {
  if (!playOnAwake) return;
  Stop(true);
  Play();
}

void ParticleSystem::Update() {
  Simulate(Time::deltaTime() * simulationSpeed);
}

bool ParticleSystem::drawsInWorldSpace() const {
  return Current().worldSpace;
}

void ParticleSystem::Draw(DrawList& list, const RenderContext&) const {
  const EmitterPreset& p = Current();
  for (const Particle& q : particles_) {
    float t = q.age / q.lifetime;
    float alpha = 1;
    if (p.fadeIn > 0 && t < p.fadeIn) alpha = t / p.fadeIn;
    // With fadeOut 0.3, t = 0.85 gives half alpha. Where the two fades overlap, the lower value
    // wins.
    if (p.fadeOut > 0 && t > 1 - p.fadeOut) alpha = std::min(alpha, (1 - t) / p.fadeOut);
    Color c = q.color.WithAlpha(q.color.a * std::clamp(alpha, 0.0f, 1.0f));
    if (c.a <= 0.003f) continue;
    float size = q.size * (1 + (p.endSizeFactor - 1) * t);
    if (size <= 0) continue;
    switch (p.shape) {
      case EmitterPreset::Shape::Circle:
        list.FillCircle(q.position, size / 2, c);
        break;
      case EmitterPreset::Shape::Ring: {
        StrokeStyle s;
        s.paint = c;
        s.width = size * 0.15f;
        list.StrokeCircle(q.position, size / 2, s);
        break;
      }
      case EmitterPreset::Shape::Spark: {
        float speed = glm::length(q.velocity);
        // A particle at rest has no direction, and normalising it would divide by zero, so it
        // points along +x. The streak trails behind the position.
        glm::vec2 d = speed > 1e-5f ? q.velocity / speed : glm::vec2(1, 0);
        Path line;
        line.MoveTo(q.position - d * size).LineTo(q.position);
        StrokeStyle s;
        s.paint = c;
        s.width = size * 0.25f;
        list.StrokePath(std::move(line), s);
        break;
      }
      default:
        list.FillPath(ShapePath(p.shape, q.position, size, q.angle), c);
        break;
    }
  }
}

}  // namespace hh
