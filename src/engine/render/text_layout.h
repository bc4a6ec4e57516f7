#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/render/draw_list.h"

namespace hh {

// Where a text ends up once fitted to its style's box; lengths in the style's units.
struct TextFit {
  float size = 0;           // the size drawn at, between the minimum and the asked size
  bool ellipsized = false;  // did not fit even at the minimum: the end is cut off
  int lines = 0;
  glm::vec2 extent{0};  // the laid-out text's width and height
};

// Shapes text with Pango (fallback fonts, any script) and fits it to the style's box. Layouts
// are cached by text and box, so a label is shaped again only when either changes.
TextFit FitText(const std::string& text, const TextStyle& style);

// Drops every cached layout (benchmarks; a font change).
void ClearTextLayouts();

// Reads the fonts' configuration and opens the interface's faces, so the first label shaped on
// the game's thread finds them ready. Safe on any thread: it shares no layout with the game.
void WarmTextShaping();

}  // namespace hh
