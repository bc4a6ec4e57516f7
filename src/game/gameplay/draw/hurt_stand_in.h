#pragma once

#include <glm/glm.hpp>

namespace hh {
class Object;
class SkeletonAnimation;
}  // namespace hh

namespace hh::game {

// A character caught by a trap or a bump is hidden; this stand-in shows what happened until the
// lose card comes: a copy of `body` beside it, in the same look, playing the rig's "hurt" (the comic
// face) and shaking for `seconds` while it moves by `push`. nullptr, and nothing made, when the
// body is not showing.
Object* ShowHurt(SkeletonAnimation* body, glm::vec3 push, float seconds);

}  // namespace hh::game
