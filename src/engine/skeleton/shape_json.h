#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/color.h"

namespace hh {

class Picture;

// What is wrong in a data file, and where: "animations.run.bones.legL.rotate[2]".
struct DataError {
  std::string where;
  std::string what;
};

// Readers for hand-written vector art; each throws DataError naming the place.
namespace shape_json {

// "#rrggbb", "#rrggbbaa", or [r, g, b] / [r, g, b, a] in 0..1.
Color ReadColor(const nlohmann::json& value, const std::string& where);
// A finite number under `key`, or `fallback` when the key is absent.
float ReadNumber(const nlohmann::json& object, const char* key, float fallback, const std::string& where);

// Appends an array of shapes to `out`. A shape is one of
//   {"circle": [cx, cy, r]}  {"ellipse": [cx, cy, rx, ry]}  {"rect": [x, y, w, h], "radius": r}
//   {"polygon": [[x, y], ...]}  {"polyline": [[x, y], ...]}  {"path": "M x y L x y Q .. C .. Z"}
//   {"text": "Hi", "at": [x, y], "size": s, "align": "center", "bold": true}
// painted with "fill" (a colour, or {"from": [x, y], "to": [x, y], "colors": [c0, c1]}) and/or
// "stroke" (a colour) with "width", "cap" and "join".
void ReadShapes(const nlohmann::json& shapes, const std::string& where, Picture& out);

// "line 3, column 14" for a byte offset into `text`.
std::string LineAndColumn(const std::string& text, size_t byte);

}  // namespace shape_json
}  // namespace hh
