#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

namespace hh {

// The length of a polyline.
float PolylineLength(const std::vector<glm::vec2>& line);

// A finger dragged along `line` at an even pace over `frames` frames: calls `at` with where it
// stands after each frame, the last call at the line's end. The level check and the runner's
// drag step move a finger this way, so a script and a check draw the same line.
void AlongPolyline(const std::vector<glm::vec2>& line, long frames, const std::function<void(glm::vec2)>& at);

}  // namespace hh
