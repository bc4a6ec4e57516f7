/*
 * Releases characters on a goal one after another and compares each answer of Match with a table.
 * A fitting character takes the goal for good, so the order of the comers matters, while a refused
 * one changes nothing.
 */
#include "game/gameplay/draw/toilet.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/scene/object.h"

namespace hh::game {
namespace {

using C = eTypeCharacter;
using G = eTypeToilet;

TEST(ToiletTest, AcceptsOnlyTheFirstFittingCharacter) {
  struct Case {
    G goal;
    std::vector<C> comers;       // characters released on the goal, in order
    std::vector<bool> accepted;  // what the goal answers each
  };
  const std::vector<Case> cases = {
      {G::Male, {C::Male}, {true}},
      {G::Male, {C::Female}, {false}},
      {G::Female, {C::Male, C::Female}, {false, true}},  // a refusal leaves it free
      {G::Male, {C::Male, C::Male}, {true, false}},      // one character per goal
      {G::Both, {C::Female, C::Male}, {true, false}},
      {G::Both, {C::Male, C::Female}, {true, false}},
  };
  Engine engine;
  for (size_t k = 0; k < cases.size(); ++k) {
    // Each case needs a fresh goal, because a match is remembered in the component.
    auto* toilet = Object::Create("Toilet")->AddComponent<Toilet>();
    toilet->eTypeToilet = cases[k].goal;
    for (size_t i = 0; i < cases[k].comers.size(); ++i)
      EXPECT_EQ(toilet->Match(cases[k].comers[i]), cases[k].accepted[i]) << "case " << k << ", comer " << i;
    // One acceptance is enough for matched to stay set: answers of true then false still expect
    // true.
    const bool any =
        std::find(cases[k].accepted.begin(), cases[k].accepted.end(), true) != cases[k].accepted.end();
    EXPECT_EQ(toilet->matched, any) << "case " << k;
  }
}

}  // namespace
}  // namespace hh::game
