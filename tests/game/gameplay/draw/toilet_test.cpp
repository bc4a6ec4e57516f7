#include "game/gameplay/draw/toilet.h"

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/scene/object.h"

namespace hh::game {
namespace {

using C = eTypeCharacter;
using G = eTypeToilet;

struct MatchCase {
  G goal;
  std::vector<C> comers;       // characters released on the goal, in order
  std::vector<bool> accepted;  // what the goal answers each
};

class ToiletMatch : public testing::TestWithParam<MatchCase> {};

TEST_P(ToiletMatch, AcceptsOnlyTheFirstFittingCharacter) {
  Engine engine;
  auto* toilet = Object::Create("Toilet")->AddComponent<Toilet>();
  toilet->eTypeToilet = GetParam().goal;
  for (size_t i = 0; i < GetParam().comers.size(); ++i)
    EXPECT_EQ(toilet->Match(GetParam().comers[i]), GetParam().accepted[i]) << "comer " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Goals, ToiletMatch,
    testing::Values(MatchCase{G::Male, {C::Male}, {true}}, MatchCase{G::Male, {C::Female}, {false}},
                    MatchCase{G::Female, {C::Male, C::Female}, {false, true}},  // a refusal leaves it free
                    MatchCase{G::Male, {C::Male, C::Male}, {true, false}},      // one character per goal
                    MatchCase{G::Both, {C::Female, C::Male}, {true, false}},
                    MatchCase{G::Both, {C::Male, C::Female}, {true, false}}));

}  // namespace
}  // namespace hh::game
