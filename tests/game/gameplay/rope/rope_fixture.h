#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/line_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "game/core/game_manager.h"
#include "game/gameplay/rope/rope_controller.h"

namespace hh::game::test {

// A bare rope in an empty engine: the navigator, a line, and obstacles that are both a physics
// collider (for the hem) and a snapshot (for the free-run tests).
class RopeFixture : public testing::Test {
 protected:
  RopeFixture() {
    Object* o = Object::Create("Rope");
    rope = o->AddComponent<RopeController>();
    rope->layermaskObstacle = 1 << GameManager::kLayerRopeObstacle;
    line = o->AddComponent<LineRenderer>();
    rope->line = line;
    Object* nav = Object::Create("Navigator");
    rope->navigator = nav->AddComponent<RopeNavigatorController>();
  }

  // A box obstacle from lo to hi.
  void Box(glm::vec2 lo, glm::vec2 hi) {
    Object* o = Object::Create("Obstacle");
    o->SetLayer(GameManager::kLayerRopeObstacle);
    auto* c = o->AddComponent<PolygonCollider2D>();
    c->SetPoints({{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}});
    rope->ownColls.emplace_back(c, rope->lineWidth2);
    Physics2D::SyncTransforms();
  }

  // Anchors the rope at `anchor` and makes the first move to `to`.
  void Start(glm::vec2 anchor, glm::vec2 to) {
    rope->navigator->gameObject()->SetPosition({anchor, 0});
    rope->Init(to);
  }

  glm::vec2 End() const { return rope->GetNavigatorPosition(); }
  const std::vector<RopePoint::Point>& Points() const { return rope->points.points; }

  // The invariants every completed move keeps.
  void ExpectConsistent() const {
    const auto& p = Points();
    ASSERT_FALSE(p.empty());
    float sum = 0;
    for (size_t i = 0; i < p.size(); ++i) {
      EXPECT_EQ(p[i].index, int(i));
      if (i == 0) continue;
      EXPECT_NEAR(p[i].segmentLength, glm::distance(p[i - 1].position, p[i].position), 1e-5f);
      sum += p[i].segmentLength;
      EXPECT_NEAR(p[i].pointDistance, sum, 1e-4f);
    }
    EXPECT_NEAR(rope->points.totalLength, sum, 1e-4f);
    EXPECT_EQ(p.back().position, End());
    ASSERT_EQ(line->positionCount(), int(p.size()));
    for (size_t i = 0; i < p.size(); ++i) EXPECT_EQ(line->GetPosition(int(i)), glm::vec3(p[i].position, 0));
  }

  Engine engine;
  RopeController* rope = nullptr;
  LineRenderer* line = nullptr;
};

}  // namespace hh::game::test
