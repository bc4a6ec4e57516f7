// The pieces of a rope level: the home that starts the rope, the character's deaths and pickups,
// the lasers.
#include "game/gameplay/rope/level_controller.h"

#include <gtest/gtest.h>

#include "engine/events/event_bus.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/line_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/core/event_variables.h"
#include "game/gameplay/rope/home_controller.h"
#include "game/gameplay/rope/laser.h"
#include "game/profile/user_config.h"
#include "rope_level_fixture.h"

namespace hh::game::test {
namespace {

using RopeLevelTest = RopeLevelFixture;

// One row gives the two direction settings written into the level and the point the rope's end
// must reach on its first move. The exit is at (-2, 0) and each end lies one unit from it. Angles
// are degrees, counter-clockwise from the right: 0 gives (-1, 0) and 90 gives (-2, 1). The flag
// turns the heading half round, so the same angles give (-3, 0) and (-2, -1).
struct DirectionCase {
  bool dirLeftCharacter;
  float initAngle;
  glm::vec2 end;
};

class RopeHomeTest : public RopeLevelFixture, public testing::WithParamInterface<DirectionCase> {};

// The hint's first point moves with the direction, because a rope level's solution drag has to
// start on the rope's end, one unit out of the home.
TEST_P(RopeHomeTest, TheFirstMoveHeadsOneUnitOutOfTheHome) {
  const DirectionCase& c = GetParam();
  nlohmann::json data = OpenRopeLevel();
  data["home"]["dirLeftCharacter"] = c.dirLeftCharacter;
  data["home"]["initAngle"] = c.initAngle;
  data["hint"][0] = {c.end.x, c.end.y};
  PlayRope(data);
  EXPECT_NEAR(End().x, c.end.x, 1e-4f);
  EXPECT_NEAR(End().y, c.end.y, 1e-4f);
  EXPECT_EQ(rope()->points.points.front().position, glm::vec2(-2, 0)) << "anchored at the exit";
}

INSTANTIATE_TEST_SUITE_P(Cases, RopeHomeTest,
                         testing::Values(DirectionCase{false, 0, {-1, 0}}, DirectionCase{true, 0, {-3, 0}},
                                         DirectionCase{false, 90, {-2, 1}},
                                         DirectionCase{true, 90, {-2, -1}}));

// The circle is centred on (1, 1) with radius 0.5, so (1.5, 1) lies exactly on its rim and fits,
// while 0.0001 further out does not.
TEST(HomeController, TheAdmissionCircleIsInclusiveAndConnectingTwiceLogsOnce) {
  Engine engine;
  Object* home = Object::Create("Home");
  auto* controller = home->AddComponent<HomeController>();
  Object* point = home->CreateChild("AdmissionPoint");
  point->SetLocalPosition({1, 1, 0});
  auto* admission = point->AddComponent<HomeAdmissionPoint>();
  admission->admissionRadius = 0.5f;
  EXPECT_TRUE(admission->isFit({1.5f, 1}));
  EXPECT_FALSE(admission->isFit({1.5001f, 1}));
  EXPECT_EQ(admission->main(), controller);

  std::vector<nlohmann::json> logs;
  // Keeps only the "log" records, so other kinds of trace output cannot upset the count of two
  // below.
  struct Sink : trace::Sink {
    std::vector<nlohmann::json>* out;
    void Write(const nlohmann::json& r) override {
      if (r.value("type", "") == "log") out->push_back(r);
    }
  } sink;
  sink.out = &logs;
  trace::Install(&sink);
  auto* rope = Object::Create("Rope")->AddComponent<RopeController>();
  // Four calls but two changes: setting the same rope again, or clearing a rope that is already
  // gone, must add no line.
  controller->SetConnectedRope(rope);
  controller->SetConnectedRope(rope);
  controller->SetConnectedRope(nullptr);
  controller->SetConnectedRope(nullptr);
  // The sink lives on this test's stack, so it is taken out before the asserts, which may return
  // early.
  trace::Install(nullptr);
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_EQ(logs[0]["text"], "connected");
  EXPECT_EQ(logs[1]["text"], "AtHome");
}

// The rope toilet is the one the player chose, and follows a new choice while the level is up.
TEST_F(RopeLevelTest, TheToiletIsTheWornOneAndFollowsAChange) {
  // Chosen before the level opens, so the first skin check covers the choice read at start and the
  // later one covers the event.
  UserConfig::Instance().SetToiletUsing(2);
  PlayRope(OpenRopeLevel());
  Frames(1);
  Object* art = level()->toilet->Find("Art");
  ASSERT_NE(art, nullptr);
  const SkeletonAnimation* rig = art->GetComponent<SkeletonAnimation>();
  ASSERT_NE(rig, nullptr);
  EXPECT_EQ(rig->skeleton().skinName(), "toilet2");
  UserConfig::Instance().SetToiletUsing(4);
  // No frame runs between the event and the check: the skin must change during Emit, on the same
  // rig found earlier.
  EventBus::Emit(EventVariables::ChangeToilet);
  EXPECT_EQ(rig->skeleton().skinName(), "toilet4");
}

// Both triggers are handed over directly with no frame between them, so the second reaches a
// character that is already dead. Every effect of a death is then counted, not just looked for,
// since a repeat would otherwise go unseen.
TEST_F(RopeLevelTest, TwoTrapsInOneStepKillOnceAndLoseOnce) {
  PlayRope(OpenRopeLevel());
  Object* a = Object::Create("TrapA");
  a->SetTag("Trap");
  auto* ca = a->AddComponent<CircleCollider2D>();
  Object* b = Object::Create("TrapB");
  b->SetTag("Trap");
  auto* cb = b->AddComponent<CircleCollider2D>();
  character()->OnTriggerEnter2D(*ca);
  character()->OnTriggerEnter2D(*cb);
  EXPECT_TRUE(character()->isDie);
  // The hidden body leaves one hurt stand-in until the lose card.
  Object* self = character()->gameObject();
  int standIns = 0;
  for (int i = 0; i < self->childCount(); ++i) standIns += self->GetChild(i)->name() == "Hurt" ? 1 : 0;
  EXPECT_EQ(standIns, 1);
  EXPECT_FALSE(character()->anim->gameObject()->activeSelf());
  // At 60 frames a second this is 1.5 s, enough for the lose sequence to recycle the level. The
  // checks on the character's body come before it, while the level is still up.
  Frames(90);
  int hits = 0;
  for (const auto& r : trace)
    if (r.value("type", "") == "sound" && r.value("name", "").rfind("Getting Hit Funny", 0) == 0) ++hits;
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(Count({{"type", "level"}, {"op", "recycle"}}), 1);
  EXPECT_EQ(Count({{"type", "vibrate"}}), 1);
  EXPECT_FALSE(level()) << "recycled by the lose sequence";
}

TEST_F(RopeLevelTest, HitPointsAtZeroOrBelowKill) {
  PlayRope(OpenRopeLevel());
  character()->SetHP(2);
  EXPECT_FALSE(character()->isDie);
  EXPECT_EQ(character()->txt->text, "2");
  // Going from 2 to -1 skips zero, so a test for exactly zero would leave the character alive.
  character()->SetHP(-1);
  EXPECT_TRUE(character()->isDie);
}

TEST_F(RopeLevelTest, EachGoldPickupCountsOnceAndLeaves) {
  nlohmann::json data = OpenRopeLevel();
  data["gold"] = {{{"position", {0, 3}}}, {{"position", {1, 3}}}};
  PlayRope(data);
  // The pieces are gathered first because a pickup takes its piece out of the level's children,
  // which would shift the indices of a loop still walking them.
  std::vector<Object*> gold;
  for (int i = 0; i < level()->gameObject()->childCount(); ++i)
    if (Object* o = level()->gameObject()->GetChild(i); o->tag() == "ToiletGold") gold.push_back(o);
  ASSERT_EQ(gold.size(), 2u);
  for (Object* o : gold) {
    character()->OnTriggerEnter2D(*o->GetComponent<Collider2D>());
    Frames(10);  // the sound manager drops a repeat within 0.1 s
  }
  int left = 0;
  for (int i = 0; i < level()->gameObject()->childCount(); ++i)
    left += level()->gameObject()->GetChild(i)->tag() == "ToiletGold" ? 1 : 0;
  EXPECT_EQ(left, 0);
  EXPECT_EQ(GameManager::Instance()->toiletGold, 2);
  EXPECT_EQ(Count({{"type", "sound"}, {"name", "Coin"}}), 2);
}

TEST_F(RopeLevelTest, ALaserWithNothingInTheWayDrawsFifteenUnitsAndOneOnTheCharacterKillsIt) {
  nlohmann::json data = OpenRopeLevel();
  // One shoots up into nothing; the other shoots left along the character's middle.
  data["lasers"] = {{{"position", {0, 3}}, {"rotation", 90}}, {{"position", {1, -1}}, {"rotation", 180}}};
  PlayRope(data);
  Frames(3);
  // Taken in child order; the checks below rely on the first being the beam that shoots up from
  // (0, 3).
  std::vector<RopeRescue::Laser*> lasers;
  for (int i = 0; i < level()->gameObject()->childCount(); ++i)
    if (auto* l = level()->gameObject()->GetChild(i)->GetComponent<RopeRescue::Laser>()) lasers.push_back(l);
  ASSERT_EQ(lasers.size(), 2u);
  const glm::vec3 from = lasers[0]->pointStart->position();
  // Position 1 is the far end of the beam. With nothing hit it must lie straight above the start,
  // at the full free length.
  const glm::vec3 to = lasers[0]->lineRenderer->GetPosition(1);
  EXPECT_NEAR(to.x, from.x, 1e-3f);
  EXPECT_NEAR(to.y - from.y, RopeRescue::Laser::kFreeBeam, 1e-3f);
  EXPECT_TRUE(character()->isDie) << "the character stands in the second beam";
}

}  // namespace
}  // namespace hh::game::test
