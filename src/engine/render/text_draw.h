#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/render/draw_list.h"

typedef struct _cairo cairo_t;

namespace hh {

// Draws fitted text at `anchor` in the current units, upright on the image whichever way y points.
void DrawFittedText(cairo_t* cr, const std::string& text, glm::vec2 anchor, const TextStyle& style,
                    Color color);

}  // namespace hh
