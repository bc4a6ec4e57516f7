#include "engine/skeleton/shape_json.h"

#include <cmath>
#include <sstream>
#include <vector>

#include "engine/render/path.h"
#include "engine/render/picture.h"

namespace hh::shape_json {
namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw DataError{where, what};
}

float Num(const json& v, const std::string& where) {
  if (!v.is_number()) Fail(where, "expected a number, found " + v.dump());
  const double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > 1e6) Fail(where, "number out of range: " + v.dump());
  return float(d);
}

std::vector<float> Numbers(const json& v, size_t count, const std::string& where) {
  if (!v.is_array() || v.size() != count)
    Fail(where, "expected an array of " + std::to_string(count) + " numbers, found " + v.dump());
  std::vector<float> out;
  for (size_t i = 0; i < count; ++i) out.push_back(Num(v[i], where + "[" + std::to_string(i) + "]"));
  return out;
}

glm::vec2 Point(const json& v, const std::string& where) {
  auto n = Numbers(v, 2, where);
  return {n[0], n[1]};
}

std::vector<glm::vec2> Points(const json& v, const std::string& where) {
  if (!v.is_array() || v.size() < 2) Fail(where, "expected an array of at least 2 points [x, y]");
  std::vector<glm::vec2> out;
  for (size_t i = 0; i < v.size(); ++i) out.push_back(Point(v[i], where + "[" + std::to_string(i) + "]"));
  return out;
}

Path ParsePathString(const std::string& d, const std::string& where) {
  Path path;
  std::istringstream in(d);
  std::string token;
  auto number = [&]() {
    float f;
    if (!(in >> f) || !std::isfinite(f)) Fail(where, "path \"" + d + "\": a command lacks its numbers");
    return f;
  };
  auto point = [&]() {
    float x = number();
    float y = number();
    return glm::vec2(x, y);
  };
  bool started = false;
  while (in >> token) {
    if (token == "M") {
      path.MoveTo(point());
      started = true;
    } else if (token == "Z") {
      if (!started) Fail(where, "path \"" + d + "\": Z before M");
      path.Close();
    } else {
      if (!started) Fail(where, "path \"" + d + "\": must start with M");
      if (token == "L") {
        path.LineTo(point());
      } else if (token == "Q") {
        glm::vec2 c = point();
        path.QuadTo(c, point());
      } else if (token == "C") {
        glm::vec2 c1 = point();
        glm::vec2 c2 = point();
        path.CubicTo(c1, c2, point());
      } else {
        Fail(where, "path \"" + d + "\": unknown command '" + token + "' (M L Q C Z)");
      }
    }
  }
  if (!started) Fail(where, "path is empty");
  return path;
}

LineCap Cap(const json& v, const std::string& where) {
  const std::string s = v.is_string() ? v.get<std::string>() : "";
  if (s == "round") return LineCap::Round;
  if (s == "butt") return LineCap::Butt;
  if (s == "square") return LineCap::Square;
  Fail(where, "cap must be \"round\", \"butt\" or \"square\"");
}

LineJoin Join(const json& v, const std::string& where) {
  const std::string s = v.is_string() ? v.get<std::string>() : "";
  if (s == "round") return LineJoin::Round;
  if (s == "miter") return LineJoin::Miter;
  if (s == "bevel") return LineJoin::Bevel;
  Fail(where, "join must be \"round\", \"miter\" or \"bevel\"");
}

Paint ReadPaint(const json& v, const std::string& where) {
  if (v.is_object()) {
    if (!v.contains("colors") || !v["colors"].is_array() || v["colors"].size() != 2)
      Fail(where, "a gradient needs \"colors\": [c0, c1]");
    return Paint::Linear(
        Point(v.value("from", json()), where + ".from"), ReadColor(v["colors"][0], where + ".colors[0]"),
        Point(v.value("to", json()), where + ".to"), ReadColor(v["colors"][1], where + ".colors[1]"));
  }
  return ReadColor(v, where);
}

void ReadShape(const json& s, const std::string& where, Picture& out) {
  if (!s.is_object()) Fail(where, "a shape must be an object");
  if (s.contains("text")) {
    if (!s["text"].is_string()) Fail(where + ".text", "expected a string");
    TextStyle style;
    style.size = ReadNumber(s, "size", 0.5f, where);
    if (s.contains("fill")) style.color = ReadColor(s["fill"], where + ".fill");
    style.bold = s.value("bold", false);
    const std::string align = s.value("align", "center");
    style.align = align == "left" ? TextAlign::Left : align == "right" ? TextAlign::Right : TextAlign::Center;
    style.baseline = TextBaseline::Middle;
    out.Text(s["text"].get<std::string>(), s.contains("at") ? Point(s["at"], where + ".at") : glm::vec2(0),
             style);
    return;
  }
  Path path;
  if (s.contains("circle")) {
    auto n = Numbers(s["circle"], 3, where + ".circle");
    path.Circle({n[0], n[1]}, n[2]);
  } else if (s.contains("ellipse")) {
    auto n = Numbers(s["ellipse"], 4, where + ".ellipse");
    path.Ellipse({n[0], n[1]}, {n[2], n[3]});
  } else if (s.contains("rect")) {
    auto n = Numbers(s["rect"], 4, where + ".rect");
    const float r = ReadNumber(s, "radius", 0, where);
    if (r > 0)
      path.RoundedRect({n[0], n[1]}, {n[2], n[3]}, r);
    else
      path.Rect({n[0], n[1]}, {n[2], n[3]});
  } else if (s.contains("polygon")) {
    auto p = Points(s["polygon"], where + ".polygon");
    path.Polygon(p);
  } else if (s.contains("polyline")) {
    auto p = Points(s["polyline"], where + ".polyline");
    path.Polyline(p);
  } else if (s.contains("path")) {
    if (!s["path"].is_string()) Fail(where + ".path", "expected a string");
    path = ParsePathString(s["path"].get<std::string>(), where + ".path");
  } else {
    Fail(where, "a shape needs one of circle, ellipse, rect, polygon, polyline, path or text");
  }
  const bool hasFill = s.contains("fill"), hasStroke = s.contains("stroke");
  if (!hasFill && !hasStroke) Fail(where, "a shape needs \"fill\" or \"stroke\"");
  std::optional<StrokeStyle> stroke;
  if (hasStroke) {
    StrokeStyle st;
    st.paint = ReadPaint(s["stroke"], where + ".stroke");
    st.width = ReadNumber(s, "width", 0.05f, where);
    if (s.contains("cap")) st.cap = Cap(s["cap"], where + ".cap");
    if (s.contains("join")) st.join = Join(s["join"], where + ".join");
    stroke = st;
  }
  if (hasFill && stroke)
    out.FillAndStroke(std::move(path), ReadPaint(s["fill"], where + ".fill"), *stroke);
  else if (hasFill)
    out.Fill(std::move(path), ReadPaint(s["fill"], where + ".fill"));
  else
    out.Stroke(std::move(path), *stroke);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Color ReadColor(const json& v, const std::string& where) {
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      float ch[4] = {1, 1, 1, 1};
      bool ok = true;
      for (size_t i = 0; i + 1 < s.size(); i += 2) {
        const int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) ok = false;
        ch[i / 2] = float(hi * 16 + lo) / 255.0f;
      }
      if (ok) return {ch[0], ch[1], ch[2], ch[3]};
    }
    Fail(where, "colour \"" + s + "\" is not #rrggbb or #rrggbbaa");
  }
  if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.size(); ++i) {
      ch[i] = Num(v[i], where + "[" + std::to_string(i) + "]");
      if (ch[i] < 0 || ch[i] > 1) Fail(where, "colour channels must lie in 0..1");
    }
    return {ch[0], ch[1], ch[2], ch[3]};
  }
  Fail(where, "expected a colour (\"#rrggbb\" or [r, g, b, a]), found " + v.dump());
}

float ReadNumber(const json& object, const char* key, float fallback, const std::string& where) {
  if (!object.is_object() || !object.contains(key)) return fallback;
  return Num(object[key], where + "." + key);
}

void ReadShapes(const json& shapes, const std::string& where, Picture& out) {
  if (!shapes.is_array()) Fail(where, "expected an array of shapes");
  for (size_t i = 0; i < shapes.size(); ++i) ReadShape(shapes[i], where + "[" + std::to_string(i) + "]", out);
}

std::string LineAndColumn(const std::string& text, size_t byte) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < text.size() && i < byte; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace hh::shape_json
