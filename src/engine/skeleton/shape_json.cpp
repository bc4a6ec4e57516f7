/*
 * Turns vector art written as JSON into colours, paths and painted shapes on a Picture. ReadShapes
 * walks an array and passes each item to ReadShape, which picks the geometry by the first key it
 * finds and then applies fill and stroke. The small readers beneath check the form of a value and
 * report trouble through Fault on the node concerned.
 */
#include "engine/skeleton/shape_json.h"

#include <cmath>
#include <sstream>
#include <vector>

#include "engine/render/path.h"
#include "engine/render/picture.h"

namespace hh::shape_json {
namespace {

using nlohmann::json;

// The result holds exactly count values, so callers index it without checking. Each number is read
// against the kAnyNumber range.
std::vector<float> Numbers(const DataNode& v, size_t count) {
  if (!v.value().is_array() || v.size() != count)
    v.Fault("expected an array of " + std::to_string(count) + " numbers, found " + v.value().dump());
  std::vector<float> out;
  for (size_t i = 0; i < count; ++i) out.push_back(v[i].Float(kAnyNumber));
  return out;
}

glm::vec2 Point(const DataNode& v) {
  auto n = Numbers(v, 2);
  return {n[0], n[1]};
}

std::vector<glm::vec2> Points(const DataNode& v) {
  if (!v.value().is_array() || v.size() < 2) v.Fault("expected an array of at least 2 points [x, y]");
  std::vector<glm::vec2> out;
  for (size_t i = 0; i < v.size(); ++i) out.push_back(Point(v[i]));
  return out;
}

// Tokens are split at whitespace and each command needs its own letter. "M 0 0 L 1 0" parses,
// while "M0 0" faults because "M0" is not a command, and "M 0,0" faults because the comma stops
// the second number.
Path ParsePathString(const DataNode& node) {
  const std::string d = node.String();
  Path path;
  std::istringstream in(d);
  std::string token;
  auto number = [&]() {
    float f;
    if (!(in >> f) || !std::isfinite(f)) node.Fault("path \"" + d + "\": a command lacks its numbers");
    return f;
  };
  auto point = [&]() {
    // Read into locals first, since the order in which constructor arguments are evaluated is not
    // fixed and x and y could swap.
    float x = number();
    float y = number();
    return glm::vec2(x, y);
  };
  bool started = false;
  while (in >> token) {
    // M may come again later in the string, where it makes another MoveTo.
    if (token == "M") {
      path.MoveTo(point());
      started = true;
    } else if (token == "Z") {
      if (!started) node.Fault("path \"" + d + "\": Z before M");
      path.Close();
    } else {
      if (!started) node.Fault("path \"" + d + "\": must start with M");
      if (token == "L") {
        path.LineTo(point());
      } else if (token == "Q") {
        // The control point is read before the call for the same reason as x and y above.
        glm::vec2 c = point();
        path.QuadTo(c, point());
      } else if (token == "C") {
        glm::vec2 c1 = point();
        glm::vec2 c2 = point();
        path.CubicTo(c1, c2, point());
      } else {
        node.Fault("path \"" + d + "\": unknown command '" + token + "' (M L Q C Z)");
      }
    }
  }
  // Reached without a start only when the string is blank, as other bad openings fault inside the
  // loop.
  if (!started) node.Fault("path is empty");
  return path;
}

LineCap Cap(const DataNode& v) {
  // A value that is not a string becomes an empty one, matches no word and gets the same message
  // as a misspelling.
  const std::string s = v.value().is_string() ? v.value().get<std::string>() : "";
  if (s == "round") return LineCap::Round;
  if (s == "butt") return LineCap::Butt;
  if (s == "square") return LineCap::Square;
  v.Fault("cap must be \"round\", \"butt\" or \"square\"");
  return LineCap::Round;
}

LineJoin Join(const DataNode& v) {
  // Non-strings take the same route to the message here as in Cap.
  const std::string s = v.value().is_string() ? v.value().get<std::string>() : "";
  if (s == "round") return LineJoin::Round;
  if (s == "miter") return LineJoin::Miter;
  if (s == "bevel") return LineJoin::Bevel;
  v.Fault("join must be \"round\", \"miter\" or \"bevel\"");
  return LineJoin::Round;
}

Paint ReadPaint(const DataNode& v) {
  // An object is a linear gradient between two points with exactly two colours; anything else is
  // read as a plain colour.
  if (v.value().is_object()) {
    const DataNode colors = v["colors"];
    if (!colors.value().is_array() || colors.size() != 2) v.Fault("a gradient needs \"colors\": [c0, c1]");
    return Paint::Linear(Point(v["from"]), ReadColor(colors[0]), Point(v["to"]), ReadColor(colors[1]));
  }
  return ReadColor(v);
}

void ReadShape(const DataNode& s, Picture& out) {
  if (!s.value().is_object()) s.Fault("a shape must be an object");
  // Text is settled first and returns, so it needs neither fill nor stroke. Without a fill it
  // keeps the default colour of TextStyle.
  if (s.Has("text")) {
    const std::string text = s["text"].String();
    TextStyle style;
    style.size = ReadNumber(s, "size", 0.5f);
    if (s.Has("fill")) style.color = ReadColor(s["fill"]);
    style.bold = s.Bool("bold", false);
    const std::string align = s.String("align", "center");
    // Any word other than left or right centres the text.
    style.align = align == "left" ? TextAlign::Left : align == "right" ? TextAlign::Right : TextAlign::Center;
    style.baseline = TextBaseline::Middle;
    out.Text(text, s.Has("at") ? Point(s["at"]) : glm::vec2(0), style);
    return;
  }
  Path path;
  // The order of these tests decides when a shape has several geometry keys: one with both circle
  // and rect becomes a circle.
  if (s.Has("circle")) {
    auto n = Numbers(s["circle"], 3);
    path.Circle({n[0], n[1]}, n[2]);
  } else if (s.Has("ellipse")) {
    auto n = Numbers(s["ellipse"], 4);
    path.Ellipse({n[0], n[1]}, {n[2], n[3]});
  } else if (s.Has("rect")) {
    auto n = Numbers(s["rect"], 4);
    const float r = ReadNumber(s, "radius", 0);
    // A zero or negative radius gives plain corners.
    if (r > 0)
      path.RoundedRect({n[0], n[1]}, {n[2], n[3]}, r);
    else
      path.Rect({n[0], n[1]}, {n[2], n[3]});
  } else if (s.Has("polygon")) {
    path.Polygon(Points(s["polygon"]));
  } else if (s.Has("polyline")) {
    path.Polyline(Points(s["polyline"]));
  } else if (s.Has("path")) {
    path = ParsePathString(s["path"]);
  } else {
    s.Fault("a shape needs one of circle, ellipse, rect, polygon, polyline, path or text");
  }
  const bool hasFill = s.Has("fill"), hasStroke = s.Has("stroke");
  if (!hasFill && !hasStroke) s.Fault("a shape needs \"fill\" or \"stroke\"");
  std::optional<StrokeStyle> stroke;
  if (hasStroke) {
    StrokeStyle st;
    // Strokes go through ReadPaint as well, so a gradient object works here too.
    st.paint = ReadPaint(s["stroke"]);
    st.width = ReadNumber(s, "width", 0.05f);
    if (s.Has("cap")) st.cap = Cap(s["cap"]);
    if (s.Has("join")) st.join = Join(s["join"]);
    stroke = st;
  }
  // The path is moved out, so just one of these branches may use it; a shape with both paints goes
  // out in a single call.
  if (hasFill && stroke)
    out.FillAndStroke(std::move(path), ReadPaint(s["fill"]), *stroke);
  else if (hasFill)
    out.Fill(std::move(path), ReadPaint(s["fill"]));
  else
    out.Stroke(std::move(path), *stroke);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // Callers test for the negative value to detect a bad digit.
  return -1;
}

}  // namespace

Color ReadColor(const DataNode& node) {
  const json& v = node.value();
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    // The two lengths guarantee whole pairs of digits after the hash, which keeps s[i + 2] in
    // bounds below.
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      float ch[4] = {1, 1, 1, 1};
      bool ok = true;
      // For "#ff8000" the pairs ff, 80 and 00 give 1, about 0.502 and 0, and alpha keeps its
      // starting value of 1.
      for (size_t i = 0; i + 1 < s.size(); i += 2) {
        const int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) ok = false;
        ch[i / 2] = float(hi * 16 + lo) / 255.0f;
      }
      if (ok) return {ch[0], ch[1], ch[2], ch[3]};
    }
    node.Fault("colour \"" + s + "\" is not #rrggbb or #rrggbbaa");
    return {1, 1, 1, 1};
  }
  if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    float ch[4] = {1, 1, 1, 1};
    // With three channels, alpha stays 1.
    for (size_t i = 0; i < v.size(); ++i) ch[i] = node[i].Float({0, 1}, 1);
    return {ch[0], ch[1], ch[2], ch[3]};
  }
  node.Fault("expected a colour (\"#rrggbb\" or [r, g, b, a]), found " + v.dump());
  return {1, 1, 1, 1};
}

float ReadNumber(const DataNode& object, const char* key, float fallback) {
  return object.Float(key, kAnyNumber, fallback);
}

void ReadShapes(const DataNode& shapes, Picture& out) {
  if (!shapes.value().is_array()) shapes.Fault("expected an array of shapes");
  // Shapes are appended in array order.
  for (size_t i = 0; i < shapes.size(); ++i) ReadShape(shapes[i], out);
}

}  // namespace hh::shape_json
