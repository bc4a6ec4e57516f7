#pragma once

#include <optional>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

namespace hh::game {

// One Rope Rescue level laid out from the format's pieces (a home and its goal, rocks, crates
// and walls, spikes, lasers, coins), with a solution drag found by playing candidate drags over
// the obstacles and the straight pull as its wrong drag when that loses. `scratch` is a file the
// candidates are played from. Nothing when the layout has no solution or forgives the straight
// pull; the level check still has to prove what comes back.
std::optional<nlohmann::json> ProposeRopeLevel(std::mt19937_64& rng, const std::string& scratch);

}  // namespace hh::game
