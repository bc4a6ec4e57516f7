#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/color.h"
#include "engine/render/renderer.h"

namespace hh {

// How an effect emits and what its particles look like. Registered by name ("VFX/VFX_Confetti")
// at start; a ParticleSystem plays one.
struct EmitterPreset {
  enum class Shape : uint8_t { Circle, Square, Confetti, Star, Heart, Spark, Ring };
  struct Burst {
    float time = 0;
    int count = 10;
  };

  float duration = 1;  // one cycle of emission
  bool looping = false;
  float rateOverTime = 0;      // particles a second during the cycle
  float rateOverDistance = 0;  // particles per world unit the emitter moves (a brush)
  std::vector<Burst> bursts;
  int maxParticles = 200;

  float lifetimeMin = 1, lifetimeMax = 1;
  float speedMin = 1, speedMax = 2;
  float sizeMin = 0.2f, sizeMax = 0.3f;       // world units
  float endSizeFactor = 1;                    // size at death, as a factor of the start size
  float angleMin = 0, angleMax = 360;         // emission direction, degrees, 90 is up
  float spawnRadius = 0;                      // particles start anywhere within this disc
  float spinMin = 0, spinMax = 0;             // degrees a second
  glm::vec2 gravity{0};                       // world units a second squared
  float drag = 0;                             // fraction of speed lost a second
  std::vector<Color> colors{Color::White()};  // each particle takes one at random
  float fadeIn = 0, fadeOut = 0.3f;           // fractions of the lifetime
  Shape shape = Shape::Circle;
  bool worldSpace = true;  // particles stay where they were born when the emitter moves
};

// A particle effect. Enabling the object restarts it when playOnAwake is set, so an effect
// taken from a pool and switched on plays afresh where it now stands.
class ParticleSystem : public Renderer {
 public:
  struct Particle {
    glm::vec2 position, velocity;
    float age = 0, lifetime = 1, size = 0.2f, angle = 0, spin = 0;
    Color color;
  };

  static void RegisterPreset(const std::string& name, EmitterPreset preset);
  static const EmitterPreset* FindPreset(const std::string& name);

  std::string preset;  // a registered preset's name
  bool playOnAwake = true;
  float simulationSpeed = 1;

  // Uses this preset from now on (an unknown name warns and keeps the current one).
  void SetPreset(const std::string& name);
  void Play();
  // Stops emitting; live particles finish their lives unless `clear`.
  void Stop(bool clear = false);
  void Clear();
  // Clears, moves the object to `position` and plays.
  void RestartAt(glm::vec3 position);
  // Adds `count` particles now, whatever the preset's rates.
  void Emit(int count);
  // Advances by `dt` seconds; Update calls this with the frame time.
  void Simulate(float dt);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emitting_; }
  // Playing, or particles still alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return int(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  float time() const { return time_; }

  void OnEnable() override;
  void Update() override;
  void Draw(DrawList& list, const RenderContext& context) const override;
  bool drawsInWorldSpace() const override;

 private:
  static std::map<std::string, EmitterPreset>& Presets();
  const EmitterPreset& Current() const;
  void Spawn(const EmitterPreset& p, glm::vec2 at);
  float Uniform(float a, float b);
  glm::vec2 EmitterPosition() const;

  std::vector<Particle> particles_;
  EmitterPreset fallback_;
  bool playing_ = false, emitting_ = false;
  float time_ = 0, emitDebt_ = 0, distanceDebt_ = 0;
  size_t nextBurst_ = 0;
  glm::vec2 lastPosition_{0};
  uint64_t rng_ = 0x9e3779b97f4a7c15ull;
};

}  // namespace hh
