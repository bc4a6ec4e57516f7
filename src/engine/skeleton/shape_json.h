#pragma once

#include "engine/data/data_reader.h"
#include "engine/render/color.h"

namespace hh {

class Picture;

// Readers for hand-written vector art; each reports its faults to the node's data reader.
namespace shape_json {

// Numbers in art beyond this are mistakes.
constexpr DataRange kAnyNumber{-1e6, 1e6};

// "#rrggbb", "#rrggbbaa", or [r, g, b] / [r, g, b, a] in 0..1.
Color ReadColor(const DataNode& value);
// A number under `key`, or `fallback` when the key is absent.
float ReadNumber(const DataNode& object, const char* key, float fallback);

// Appends an array of shapes to `out`. A shape is one of
//   {"circle": [cx, cy, r]}  {"ellipse": [cx, cy, rx, ry]}  {"rect": [x, y, w, h], "radius": r}
//   {"polygon": [[x, y], ...]}  {"polyline": [[x, y], ...]}  {"path": "M x y L x y Q .. C .. Z"}
//   {"text": "Hi", "at": [x, y], "size": s, "align": "center", "bold": true}
// painted with "fill" (a colour, or {"from": [x, y], "to": [x, y], "colors": [c0, c1]}) and/or
// "stroke" (a colour) with "width", "cap" and "join".
void ReadShapes(const DataNode& shapes, Picture& out);

}  // namespace shape_json
}  // namespace hh
