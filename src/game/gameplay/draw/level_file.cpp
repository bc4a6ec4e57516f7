#include "game/gameplay/draw/level_file.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <set>
#include <sstream>

namespace hh::game {
namespace {

using nlohmann::json;

struct Bad {
  std::string where, what;
};

// Walks the document, knowing where it stands, and gives up at the first fault.
class Reader {
 public:
  explicit Reader(const json& doc) : root_(doc) {}

  LevelData Level() {
    LevelData level;
    const json& doc = root_;
    if (!doc.is_object()) Fail("", "a level is a JSON object");
    Keys(doc, "",
         {"name", "eTypeGoal", "hintVisible", "characters", "toilets", "blockers", "traps", "gold", "cars",
          "switches", "monsters", "comment"});
    if (doc.contains("name")) level.name = String(doc["name"], "/name");
    level.goal = game::eTypeGoal(Enum(doc, "", "eTypeGoal", {"Door", "Toilet"}, 1));
    if (doc.contains("hintVisible")) level.hintVisible = Bool(doc["hintVisible"], "/hintVisible");

    const json& chars = Array(doc, "", "characters", true);
    if (chars.empty()) Fail("/characters", "a level needs at least one character");
    if (int(chars.size()) > LevelFile::kMaxCharacters)
      Fail("/characters", "at most " + std::to_string(LevelFile::kMaxCharacters) + " characters");
    std::set<int> ids;
    for (size_t i = 0; i < chars.size(); ++i) {
      const std::string at = "/characters/" + std::to_string(i);
      const json& c = Object(chars[i], at);
      Keys(c, at, {"ID", "eTypeCharacter", "position", "hint", "wrong", "comment"});
      LevelData::Character ch;
      ch.ID = Int(Need(c, at, "ID"), at + "/ID", 0, 1000);
      if (!ids.insert(ch.ID).second) Fail(at + "/ID", "ID " + std::to_string(ch.ID) + " is used twice");
      ch.type = Enum(c, at, "eTypeCharacter", {"Male", "Female"}, -1);
      ch.position = Point(Need(c, at, "position"), at + "/position");
      ch.hint = Line(Need(c, at, "hint"), at + "/hint");
      if (glm::distance(ch.hint.front(), ch.position) > LevelFile::kTouchReach)
        Fail(at + "/hint/0", "the hint must start within 1 unit of its character, or no line starts");
      if (c.contains("wrong")) {
        ch.wrong = Line(c["wrong"], at + "/wrong");
        if (glm::distance(ch.wrong.front(), ch.position) > LevelFile::kTouchReach)
          Fail(at + "/wrong/0",
               "the wrong line must start within 1 unit of its character, or no line starts");
      }
      level.characters.push_back(ch);
    }

    ForEach(doc, "toilets", [&](const json& t, const std::string& at) {
      Keys(t, at, {"eTypeToilet", "position", "size", "comment"});
      LevelData::Toilet toilet;
      toilet.type = Enum(t, at, "eTypeToilet", {"Male", "Female", "Both"}, -1);
      toilet.position = Point(Need(t, at, "position"), at + "/position");
      if (t.contains("size")) toilet.size = Size(t["size"], at + "/size");
      level.toilets.push_back(toilet);
    });
    ForEach(doc, "blockers",
            [&](const json& s, const std::string& at) { level.blockers.push_back(Shape(s, at)); });
    ForEach(doc, "traps", [&](const json& s, const std::string& at) { level.traps.push_back(Shape(s, at)); });
    ForEach(doc, "gold", [&](const json& g, const std::string& at) {
      Keys(g, at, {"position", "radius", "comment"});
      LevelData::Gold gold;
      gold.position = Point(Need(g, at, "position"), at + "/position");
      if (g.contains("radius")) gold.radius = Positive(g["radius"], at + "/radius");
      level.gold.push_back(gold);
    });
    ForEach(doc, "cars", [&](const json& c, const std::string& at) {
      Keys(c, at, {"position", "targetPos", "size", "comment"});
      LevelData::Car car;
      car.position = Point(Need(c, at, "position"), at + "/position");
      car.targetPos = Point(Need(c, at, "targetPos"), at + "/targetPos");
      if (c.contains("size")) car.size = Size(c["size"], at + "/size");
      level.cars.push_back(car);
    });
    ForEach(doc, "switches", [&](const json& s, const std::string& at) {
      Keys(s, at, {"eTypeSwitch", "position", "size", "door", "doorTargetPos", "comment"});
      LevelData::Switch sw;
      sw.type = Enum(s, at, "eTypeSwitch", {"Yellow", "Red", "Blue"}, 0);
      sw.position = Point(Need(s, at, "position"), at + "/position");
      if (s.contains("size")) sw.size = Size(s["size"], at + "/size");
      sw.door = Shape(Need(s, at, "door"), at + "/door");
      sw.doorTargetPos = Point(Need(s, at, "doorTargetPos"), at + "/doorTargetPos");
      level.switches.push_back(sw);
    });
    ForEach(doc, "monsters", [&](const json& m, const std::string& at) {
      Keys(m, at, {"eTypeMonster", "position", "radius", "bodyRadius", "walkClip", "wake", "comment"});
      LevelData::Monster monster;
      monster.type = Enum(m, at, "eTypeMonster", {"Blue", "Green", "Orange"}, 0);
      monster.position = Point(Need(m, at, "position"), at + "/position");
      if (m.contains("radius")) monster.radius = Positive(m["radius"], at + "/radius");
      if (m.contains("bodyRadius")) monster.bodyRadius = Positive(m["bodyRadius"], at + "/bodyRadius");
      if (m.contains("walkClip")) monster.walkClip = String(m["walkClip"], at + "/walkClip");
      if (m.contains("wake")) {
        const json& wake = m["wake"];
        const std::string w = at + "/wake";
        if (wake.is_string() && wake == "walk") {
          monster.wakeOnWalk = true;
        } else if (wake.is_number()) {
          monster.wakeAfter = Number(wake, w);
          if (monster.wakeAfter < 0) Fail(w, "a wake-up time is 0 or more seconds");
        } else {
          Fail(w, "expected \"walk\" or a number of seconds after the level loaded");
        }
      }
      level.monsters.push_back(monster);
    });
    return level;
  }

 private:
  [[noreturn]] static void Fail(const std::string& where, const std::string& what) { throw Bad{where, what}; }

  static const json& Object(const json& v, const std::string& at) {
    if (!v.is_object()) Fail(at, "expected an object");
    return v;
  }

  static void Keys(const json& obj, const std::string& at, std::initializer_list<const char*> known) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      bool ok = false;
      for (const char* k : known) ok = ok || it.key() == k;
      if (!ok) Fail(at + "/" + it.key(), "unknown field \"" + it.key() + "\"");
    }
  }

  static const json& Need(const json& obj, const std::string& at, const char* key) {
    if (!obj.contains(key)) Fail(at, std::string("missing \"") + key + "\"");
    return obj[key];
  }

  static const json& Array(const json& obj, const std::string& at, const char* key, bool required) {
    static const json kEmpty = json::array();
    if (!obj.contains(key)) {
      if (required) Fail(at, std::string("missing \"") + key + "\"");
      return kEmpty;
    }
    const json& v = obj[key];
    if (!v.is_array()) Fail(at + "/" + key, "expected an array");
    return v;
  }

  template <class Fn>
  static void ForEach(const json& doc, const char* key, Fn&& fn) {
    const json& list = Array(doc, "", key, false);
    if (list.size() > LevelFile::kMaxPieces)
      Fail(std::string("/") + key, "at most " + std::to_string(LevelFile::kMaxPieces) + " in one level");
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string at = std::string("/") + key + "/" + std::to_string(i);
      fn(Object(list[i], at), at);
    }
  }

  static float Number(const json& v, const std::string& at) {
    if (!v.is_number()) Fail(at, "expected a number");
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::abs(d) > LevelFile::kMaxCoordinate)
      Fail(at, "a number between -100 and 100");
    return float(d);
  }

  static float Degrees(const json& v, const std::string& at) {
    if (!v.is_number()) Fail(at, "expected a number");
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::abs(d) > 360) Fail(at, "an angle between -360 and 360 degrees");
    return float(d);
  }

  static float Positive(const json& v, const std::string& at) {
    const float f = Number(v, at);
    if (f <= 0) Fail(at, "must be greater than 0");
    return f;
  }

  static int Int(const json& v, const std::string& at, int lo, int hi) {
    if (!v.is_number_integer()) Fail(at, "expected a whole number");
    const long long n = v.get<long long>();
    if (n < lo || n > hi)
      Fail(at, "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    return int(n);
  }

  static bool Bool(const json& v, const std::string& at) {
    if (!v.is_boolean()) Fail(at, "expected true or false");
    return v.get<bool>();
  }

  static std::string String(const json& v, const std::string& at) {
    if (!v.is_string()) Fail(at, "expected a string");
    return v.get<std::string>();
  }

  // `fallback` < 0: the field is required.
  static int Enum(const json& obj, const std::string& at, const char* key,
                  std::initializer_list<const char*> names, int fallback) {
    if (!obj.contains(key)) {
      if (fallback < 0) Fail(at, std::string("missing \"") + key + "\"");
      return fallback;
    }
    const json& v = obj[key];
    std::string list;
    int i = 0;
    for (const char* n : names) {
      if (v.is_string() && v == n) return i;
      list += (i ? ", \"" : "\"") + std::string(n) + "\"";
      ++i;
    }
    Fail(at + "/" + key, "expected one of " + list);
  }

  static glm::vec2 Point(const json& v, const std::string& at) {
    if (!v.is_array() || v.size() != 2) Fail(at, "expected a point [x, y]");
    return {Number(v[0], at + "/0"), Number(v[1], at + "/1")};
  }

  static glm::vec2 Size(const json& v, const std::string& at) {
    if (!v.is_array() || v.size() != 2) Fail(at, "expected a size [width, height]");
    return {Positive(v[0], at + "/0"), Positive(v[1], at + "/1")};
  }

  static std::vector<glm::vec2> Line(const json& v, const std::string& at) {
    if (!v.is_array() || v.size() < 2) Fail(at, "expected a line of at least two points");
    if (v.size() > LevelFile::kMaxLinePoints)
      Fail(at, "at most " + std::to_string(LevelFile::kMaxLinePoints) + " points in a line");
    std::vector<glm::vec2> points;
    for (size_t i = 0; i < v.size(); ++i) points.push_back(Point(v[i], at + "/" + std::to_string(i)));
    return points;
  }

  static LevelShape Shape(const json& v, const std::string& at) {
    Object(v, at);
    Keys(v, at, {"position", "rotation", "size", "radius", "points", "comment"});
    LevelShape s;
    if (v.contains("position")) s.position = Point(v["position"], at + "/position");
    if (v.contains("rotation")) s.rotation = Degrees(v["rotation"], at + "/rotation");
    const int kinds = int(v.contains("size")) + int(v.contains("radius")) + int(v.contains("points"));
    if (kinds != 1)
      Fail(at, "a shape has exactly one of \"size\" (box), \"radius\" (circle), \"points\" (polygon)");
    if (v.contains("size")) {
      s.kind = LevelShape::Kind::Box;
      s.size = Size(v["size"], at + "/size");
    } else if (v.contains("radius")) {
      s.kind = LevelShape::Kind::Circle;
      s.radius = Positive(v["radius"], at + "/radius");
    } else {
      s.kind = LevelShape::Kind::Polygon;
      const json& pts = v["points"];
      if (!pts.is_array() || pts.size() < 3) Fail(at + "/points", "a polygon needs at least three points");
      if (pts.size() > LevelFile::kMaxPolygonPoints)
        Fail(at + "/points",
             "at most " + std::to_string(LevelFile::kMaxPolygonPoints) + " points in a polygon");
      for (size_t i = 0; i < pts.size(); ++i)
        s.points.push_back(Point(pts[i], at + "/points/" + std::to_string(i)));
      float area = 0;
      for (size_t i = 0; i < s.points.size(); ++i) {
        const glm::vec2 a = s.points[i], b = s.points[(i + 1) % s.points.size()];
        area += a.x * b.y - a.y * b.x;
      }
      if (std::abs(area) < 1e-4f) Fail(at + "/points", "the polygon has no area");
    }
    return s;
  }

  const json& root_;
};

std::string Message(const std::string& file, const std::string& where, const std::string& what) {
  return "Level: " + file + ": " + (where.empty() ? std::string("/") : where) + ": " + what;
}

}  // namespace

std::optional<LevelData> LevelFile::Parse(const json& doc, const std::string& file, std::string& message) {
  try {
    LevelData level = Reader(doc).Level();
    level.file = file;
    return level;
  } catch (const Bad& bad) {
    message = Message(file, bad.where, bad.what);
  } catch (const json::exception& e) {
    message = Message(file, "", e.what());
  }
  return std::nullopt;
}

std::optional<LevelData> LevelFile::ParseText(const std::string& text, const std::string& file,
                                              std::string& message) {
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::parse_error& e) {
    // Count lines ourselves: the library's wording changes between versions.
    const size_t at = std::min<size_t>(e.byte ? e.byte - 1 : 0, text.size());
    int line = 1, column = 1;
    for (size_t i = 0; i < at; ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    std::string what = e.what();
    if (auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
    message = "Level: " + file + ": line " + std::to_string(line) + ", column " + std::to_string(column) +
              ": not valid JSON (" + what + ")";
    return std::nullopt;
  } catch (const json::exception& e) {
    // A number past a double's range ("1e400") is well-formed JSON the library still refuses.
    std::string what = e.what();
    if (auto tag = what.find("] "); what.rfind("[json.", 0) == 0 && tag != std::string::npos)
      what = what.substr(tag + 2);
    message = "Level: " + file + ": not valid JSON (" + what + ")";
    return std::nullopt;
  }
  return Parse(doc, file, message);
}

std::optional<LevelData> LevelFile::Read(const std::string& file, std::string& message) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    message = "Level: " + file + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return ParseText(text.str(), file, message);
}

}  // namespace hh::game
