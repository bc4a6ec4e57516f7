// A level's worth of colliders: 60 of every kind over a 9 x 16 screen, 10 of them moving triggers.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/polygon_decomposition.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"

namespace {

using namespace hh;

// The scene the Physics2D benchmarks run against: 50 still pieces, then 10 circular triggers. The
// fixed seed makes each construction draw the same numbers, so the benchmarks share one layout.
// RawLevel repeats these draws in the same order, so a draw added, dropped or moved here must be
// matched there.
struct Level {
  // Built before the constructor body runs, so it is already there when the objects are created.
  Engine engine;
  // Borrowed pointers to the ten triggers; nothing here deletes them.
  std::vector<Object*> movers;

  Level() {
    Random::Seed(7);
    for (int i = 0; i < 50; ++i) {
      Object* o = Object::Create("piece");
      o->SetPosition({Random::Range(-4.5f, 4.5f), Random::Range(-8.0f, 8.0f), 0});
      o->SetEulerZ(Random::Range(0.0f, 360.0f));
      // Kinds take turns, so 50 pieces give 13 boxes, 13 circles, 12 capsules and 12 polygons.
      switch (i % 4) {
        case 0:
          o->AddComponent<BoxCollider2D>()->SetSize({Random::Range(0.2f, 1.5f), Random::Range(0.2f, 1.5f)});
          break;
        case 1:
          o->AddComponent<CircleCollider2D>()->SetRadius(Random::Range(0.1f, 0.6f));
          break;
        case 2:
          o->AddComponent<CapsuleCollider2D>()->SetSize({0.4f, 1.2f});
          break;
        case 3:
          // A concave U with its origin at a corner, so the piece turns about that corner. The
          // slot runs from x 0.4 to 0.8 and is open above y 0.4.
          o->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0},
                                                           {1.2f, 0},
                                                           {1.2f, 1.2f},
                                                           {0.8f, 1.2f},
                                                           {0.8f, 0.4f},
                                                           {0.4f, 0.4f},
                                                           {0.4f, 1.2f},
                                                           {0, 1.2f}});
          break;
      }
    }
    for (int i = 0; i < 10; ++i) {
      Object* o = Object::Create("mover");
      o->SetPosition({Random::Range(-4.5f, 4.5f), Random::Range(-8.0f, 8.0f), 0});
      auto* c = o->AddComponent<CircleCollider2D>();
      c->SetRadius(0.3f);
      c->SetIsTrigger(true);
      movers.push_back(o);
    }
    // Taken here so that the first step's work stays out of the timed loops.
    engine.Step(0.02f);
  }
};

glm::vec2 RandomPoint() {
  return {Random::Range(-4.5f, 4.5f), Random::Range(-8.0f, 8.0f)};
}
// The result has unit length, so a distance passed along with it to a cast is in world units.
glm::vec2 RandomDirection() {
  const float a = Random::Range(0.0f, 6.2831853f);
  return {std::cos(a), std::sin(a)};
}

// Times `cast` from 256 random origins in random directions, taken in turn; `cast` returns how
// many colliders it hit.
template <class Cast>
void CastBench(benchmark::State& state, Cast cast) {
  // The level must be built before the rays are drawn: they continue the random sequence its
  // constructor seeds, which BM_RaycastRawBox2D relies on to get the same rays.
  Level level;
  std::vector<std::pair<glm::vec2, glm::vec2>> rays(256);
  for (auto& r : rays) r = {RandomPoint(), RandomDirection()};
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    // The mask wraps the index because 256 is a power of two: 255 gives the last ray, 256 the
    // first again.
    const auto& r = rays[i++ & 255];
    hits += cast(r.first, r.second);
  }
  // Using the sum keeps the compiler from dropping the casts as dead work.
  benchmark::DoNotOptimize(hits);
}

void BM_Raycast(benchmark::State& state) {
  CastBench(state, [](glm::vec2 from, glm::vec2 dir) -> size_t {
    return bool(Physics2D::Raycast(from, dir, 5.0f));
  });
}
BENCHMARK(BM_Raycast);

void BM_RaycastUnlimited(benchmark::State& state) {
  CastBench(state, [](glm::vec2 from, glm::vec2 dir) { return Physics2D::RaycastAll(from, dir).size(); });
}
BENCHMARK(BM_RaycastUnlimited);

// The same pieces straight in a Box2D world (the same random draws, a capsule as two circles and
// a box, the hollow square in convex parts), cast the same way: the floor Physics2D::Raycast is
// measured against.
struct RawLevel {
  b2World world{b2Vec2(0, 0)};

  // Gives each shape a static body of its own, the default type of b2BodyDef. CreateFixture clones
  // the shape, so callers may pass a local one and reuse it for the next call.
  void Add(glm::vec2 at, float degrees, const b2Shape& shape, bool sensor = false) {
    b2BodyDef def;
    def.position.Set(at.x, at.y);
    def.angle = degrees * 3.14159265f / 180;
    b2FixtureDef f;
    f.shape = &shape;
    f.isSensor = sensor;
    world.CreateBody(&def)->CreateFixture(&f);
  }

  // Draws one for one with Level: five numbers for a box, four for a circle, three for a capsule
  // or polygon, two for a trigger.
  RawLevel() {
    Random::Seed(7);
    for (int i = 0; i < 50; ++i) {
      const glm::vec2 at{Random::Range(-4.5f, 4.5f), Random::Range(-8.0f, 8.0f)};
      const float angle = Random::Range(0.0f, 360.0f);
      switch (i % 4) {
        case 0: {
          b2PolygonShape box;
          const float w = Random::Range(0.2f, 1.5f), h = Random::Range(0.2f, 1.5f);
          // SetAsBox takes half extents, hence the halving.
          box.SetAsBox(w / 2, h / 2);
          Add(at, angle, box);
          break;
        }
        case 1: {
          b2CircleShape circle;
          circle.m_radius = Random::Range(0.1f, 0.6f);
          Add(at, angle, circle);
          break;
        }
        case 2: {
          // The 0.4 by 1.2 capsule: end circles of radius 0.2 centred at y 0.4 and -0.4 reach 0.6
          // each way, and the box between them is 0.4 wide and 0.8 tall.
          b2CircleShape end;
          end.m_radius = 0.2f;
          end.m_p.Set(0, 0.4f);
          Add(at, angle, end);
          end.m_p.Set(0, -0.4f);
          Add(at, angle, end);
          b2PolygonShape mid;
          mid.SetAsBox(0.2f, 0.4f);
          Add(at, angle, mid);
          break;
        }
        case 3:
          // A b2PolygonShape holds one convex outline with a limited number of vertices, so the U
          // goes in as several bodies at the same place and angle.
          for (const auto& piece : DecomposeConvex({{0, 0}, {1.2f, 0}, {1.2f, 1.2f}, {0.8f, 1.2f}, {0.8f, 0.4f},
                                                    {0.4f, 0.4f}, {0.4f, 1.2f}, {0, 1.2f}},
                                                   kMaxPieceVertices)
                                       .pieces) {
            std::vector<b2Vec2> v;
            for (glm::vec2 p : piece) v.push_back({p.x, p.y});
            b2PolygonShape poly;
            poly.Set(v.data(), int32(v.size()));
            Add(at, angle, poly);
          }
          break;
      }
    }
    for (int i = 0; i < 10; ++i) {
      b2CircleShape circle;
      circle.m_radius = 0.3f;
      Add({Random::Range(-4.5f, 4.5f), Random::Range(-8.0f, 8.0f)}, 0, circle, true);
    }
    world.Step(0.02f, 1, 1);
  }
};

void BM_RaycastRawBox2D(benchmark::State& state) {
  RawLevel level;
  Random::Seed(7);
  {
    Level same;  // draws the level's random numbers, so the rays below are the same rays
  }
  // CastBench draws its rays right after Level's own numbers, each as x, y, then angle. Any draw
  // between `same` and this loop would shift the rays and spoil the comparison.
  std::vector<std::pair<glm::vec2, glm::vec2>> rays(256);
  for (auto& r : rays) r = {RandomPoint(), RandomDirection()};
  struct Closest : b2RayCastCallback {
    bool hit = false;
    float ReportFixture(b2Fixture*, const b2Vec2&, const b2Vec2&, float fraction) override {
      hit = true;
      // Returning the fraction clips the ray there: a hit 2 units along the 5 returns 0.4, and the
      // search goes on only for nearer fixtures. This makes it a closest-hit query.
      return fraction;
    }
  };
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    const auto& r = rays[i++ & 255];
    // Fresh for each ray, or an earlier hit would count again.
    Closest closest;
    // Box2D takes two end points; the 5 must equal the distance in BM_Raycast for the figures to
    // compare.
    const glm::vec2 end = r.first + 5.0f * r.second;
    level.world.RayCast(&closest, {r.first.x, r.first.y}, {end.x, end.y});
    hits += closest.hit;
  }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_RaycastRawBox2D);

void BM_CircleCast(benchmark::State& state) {
  CastBench(state, [](glm::vec2 from, glm::vec2 dir) -> size_t {
    return bool(Physics2D::CircleCast(from, 0.12f, dir, 3.0f));
  });
}
BENCHMARK(BM_CircleCast);

void BM_OverlapCircle(benchmark::State& state) {
  Level level;
  std::vector<glm::vec2> points(256);
  for (auto& p : points) p = RandomPoint();
  size_t i = 0, hits = 0;
  for (auto _ : state) hits += Physics2D::OverlapCircle(points[i++ & 255], 1.0f) != nullptr;
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_OverlapCircle);

void BM_ContactStepTenMovingTriggers(benchmark::State& state) {
  Debug::SetStderrEcho(false);
  Level level;
  PhysicsSystem* physics = PhysicsSystem::Current();
  std::vector<glm::vec2> velocity;
  // A tenth of a unit per step, which at 0.02 s is 5 units a second. Entry i belongs to movers[i].
  for (size_t i = 0; i < level.movers.size(); ++i) velocity.push_back(RandomDirection() * 0.1f);
  for (auto _ : state) {
    for (size_t i = 0; i < level.movers.size(); ++i) {
      Object* m = level.movers[i];
      glm::vec3 p = m->position() + glm::vec3(velocity[i], 0);
      // The turn takes effect on the next step, so a mover may pass the edge by up to 0.1. From x
      // 4.45 at 0.08 a step it goes to 4.53, turns, and returns to 4.45. Starting inside the
      // bounds, as Level places them, keeps movers from flipping back and forth outside.
      if (std::abs(p.x) > 4.5f) velocity[i].x = -velocity[i].x;
      if (std::abs(p.y) > 8.0f) velocity[i].y = -velocity[i].y;
      m->SetPosition(p);
    }
    // Steps the physics system directly, so the rest of an engine frame is not timed; moving the
    // ten objects is.
    physics->FixedStep(0.02f);
  }
}
BENCHMARK(BM_ContactStepTenMovingTriggers);

}  // namespace
