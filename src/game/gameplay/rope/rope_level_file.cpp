/*
 * Turns a level's JSON into a RopeLevelData, or into one message that says where and why it was
 * refused. Read loads the text, ParseText makes a document of it, and Parse runs a Reader over
 * that document. The Reader checks each value as it takes it and throws Bad through Fail at the
 * first fault; Parse catches it and formats the message, so no Bad leaves this code. Places are
 * passed down as JSON pointers that grow with the nesting, such as /obstacles/2/points/0.
 */
#include "game/gameplay/rope/rope_level_file.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include "game/gameplay/draw/level_text.h"
#include "game/gameplay/rope/polygon_collider_2d_mirror.h"

namespace hh::game {
namespace {

using nlohmann::json;
using Shape = RopeLevelData::Shape;
using Path = std::vector<glm::vec2>;

constexpr float kPi = 3.14159265358979f;

// What Fail throws: the JSON pointer of the fault and its description. It does not derive from
// std::exception, so Parse needs a catch clause of its own for it.
struct Bad {
  std::string where, what;
};

// Being noreturn, it lets a function such as Enum end on a Fail without a return statement.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw Bad{where, what};
}

// Positive when b lies counterclockwise of a. Summed over the edges of an outline, it gives twice
// the signed area.
float Cross(glm::vec2 a, glm::vec2 b) {
  return a.x * b.y - a.y * b.x;
}

// Even-odd: whether p lies inside the closed outline.
bool Inside(const Path& path, glm::vec2 p) {
  // Flips for each edge that a ray from p towards +x crosses; an odd number of crossings means
  // inside.
  bool in = false;
  for (size_t i = 0, j = path.size() - 1; i < path.size(); j = i++) {
    const glm::vec2 a = path[i], b = path[j];
    // Comparing both ends with the same strict test counts a corner shared by two edges
    // consistently and skips level edges, so b.y - a.y is never zero in the division.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// The outline's paths placed in the level.
std::vector<Path> World(const Shape& s) {
  // Each point is turned about the shape's own origin and then moved. With position (5, 0) and
  // rotation 90, the point (1, 0) lands on (5, 1).
  const float a = glm::radians(s.rotation), c = std::cos(a), n = std::sin(a);
  std::vector<Path> out;
  for (const Path& path : s.paths) {
    Path w;
    for (glm::vec2 p : path) w.push_back(s.position + glm::vec2(c * p.x - n * p.y, n * p.x + c * p.y));
    out.push_back(std::move(w));
  }
  return out;
}

// Walks the document, knowing where it stands, and gives up at the first fault.
class Reader {
 public:
  // Keeps only a reference, so the document must outlive the Reader.
  explicit Reader(const json& doc) : doc_(doc) {}

  // Reads the fields in an order that later checks rely on: the home and goal come before the
  // obstacles, which must not cover them, and the whole home comes before the drags, whose start
  // is measured from NavigatorStart. Optional fields that are absent keep the defaults of
  // RopeLevelData.
  RopeLevelData Level() {
    RopeLevelData level;
    if (!doc_.is_object()) Fail("", "a level is a JSON object");
    // A misspelt field is refused rather than silently left at its default. Each object also
    // accepts "comment", which is never read, for notes by the level's author.
    Keys(doc_, "",
         {"name", "hintVisible", "home", "goal", "toilet", "dirLeftToilet", "character", "obstacles", "traps",
          "lasers", "gold", "rope", "hint", "wrong", "comment"});
    if (doc_.contains("name")) level.name = String(doc_["name"], "/name");
    if (doc_.contains("hintVisible")) level.hintVisible = Bool(doc_["hintVisible"], "/hintVisible");
    if (doc_.contains("dirLeftToilet")) level.dirLeftToilet = Bool(doc_["dirLeftToilet"], "/dirLeftToilet");

    const json& home = Object(Need(doc_, "", "home"), "/home");
    Keys(home, "/home", {"position", "initAngle", "dirLeftCharacter", "admissionRadius", "comment"});
    level.home = Point(Need(home, "/home", "position"), "/home/position");
    if (home.contains("initAngle")) level.initAngle = Degrees(home["initAngle"], "/home/initAngle");
    if (home.contains("dirLeftCharacter"))
      level.dirLeftCharacter = Bool(home["dirLeftCharacter"], "/home/dirLeftCharacter");
    if (home.contains("admissionRadius"))
      level.admissionRadius = Ranged(home["admissionRadius"], "/home/admissionRadius", 0, 2);

    const json& goal = Object(Need(doc_, "", "goal"), "/goal");
    Keys(goal, "/goal", {"position", "comment"});
    level.goal = Point(Need(goal, "/goal", "position"), "/goal/position");
    const json& toilet = Object(Need(doc_, "", "toilet"), "/toilet");
    Keys(toilet, "/toilet", {"position", "comment"});
    level.toilet = Point(Need(toilet, "/toilet", "position"), "/toilet/position");
    // Only the height is compared: with the goal at y = 2, a toilet at y = 2.5 passes and one at y
    // = 3.5 is refused, however far away it is in x.
    if (std::abs(level.toilet.y - level.goal.y) > 1)
      Fail("/toilet/position/1",
           "the toilet stands at the goal's height (within 1 unit): the character walks there");

    if (doc_.contains("character")) {
      const json& c = Object(doc_["character"], "/character");
      Keys(c, "/character", {"eTypeCharacter", "hp", "comment"});
      // The value stored is the position in this list, Male 0 and Female 1. The loader casts it to
      // its enum and picks the body by it, so the order of the names matters.
      level.eTypeCharacter = Enum(c, "/character", "eTypeCharacter", {"Male", "Female"}, 0);
      if (c.contains("hp")) level.hp = Int(c["hp"], "/character/hp", 1, 99);
    }

    if (doc_.contains("rope")) {
      const json& r = Object(doc_["rope"], "/rope");
      Keys(r, "/rope", {"lineWidth2", "segmentDistance", "hemDistance", "DragDistance", "comment"});
      // Bounded so a rope can neither vanish into a wall nor grow a point every hair's width.
      if (r.contains("lineWidth2"))
        level.rope.lineWidth2 = Ranged(r["lineWidth2"], "/rope/lineWidth2", 0.02f, 0.5f);
      if (r.contains("segmentDistance"))
        level.rope.segmentDistance = Ranged(r["segmentDistance"], "/rope/segmentDistance", 0.05f, 1);
      if (r.contains("hemDistance"))
        level.rope.hemDistance = Ranged(r["hemDistance"], "/rope/hemDistance", 0.01f, 1);
      if (r.contains("DragDistance"))
        level.rope.DragDistance = Ranged(r["DragDistance"], "/rope/DragDistance", 0.02f, 1);
    }

    ForEach("obstacles", [&](const json& s, const std::string& at) {
      level.obstacles.push_back(ShapeAt(s, at, true));
      // Home and goal are in level coordinates while the outline is local, so the shape has to be
      // placed before they can be compared.
      const std::vector<Path> world = World(level.obstacles.back());
      for (const Path& p : world) {
        if (Inside(p, level.goal))
          Fail(at, "the goal lies inside this obstacle, so the rope can never reach it");
        if (Inside(p, level.home)) Fail(at, "the home's exit lies inside this obstacle");
      }
    });
    // Traps get no test against the goal or the home.
    ForEach("traps",
            [&](const json& s, const std::string& at) { level.traps.push_back(ShapeAt(s, at, false)); });
    ForEach("lasers", [&](const json& l, const std::string& at) {
      Keys(l, at, {"position", "rotation", "comment"});
      RopeLevelData::Laser laser;
      laser.position = Point(Need(l, at, "position"), at + "/position");
      if (l.contains("rotation")) laser.rotation = Degrees(l["rotation"], at + "/rotation");
      level.lasers.push_back(laser);
    });
    ForEach("gold", [&](const json& g, const std::string& at) {
      Keys(g, at, {"position", "radius", "comment"});
      RopeLevelData::Gold gold;
      gold.position = Point(Need(g, at, "position"), at + "/position");
      if (g.contains("radius")) gold.radius = Ranged(g["radius"], at + "/radius", 0.05f, 2);
      level.gold.push_back(gold);
    });

    // The drags come last because their check calls NavigatorStart, which needs home, initAngle
    // and dirLeftCharacter already filled in.
    level.hint = Drag(Need(doc_, "", "hint"), "/hint", level);
    if (doc_.contains("wrong")) level.wrong = Drag(doc_["wrong"], "/wrong", level);
    return level;
  }

 private:
  static const json& Object(const json& v, const std::string& at) {
    if (!v.is_object()) Fail(at, "expected an object");
    return v;
  }

  // Refuses any key outside the known list and points at that very key. The object must have been
  // checked with Object or ForEach before.
  static void Keys(const json& obj, const std::string& at, std::initializer_list<const char*> known) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      bool ok = false;
      for (const char* k : known) ok = ok || it.key() == k;
      if (!ok) Fail(at + "/" + it.key(), "unknown field \"" + it.key() + "\"");
    }
  }

  // The key is looked for first because operator[] on a const json has no defined result for a
  // missing key. The fault is placed on the parent, as the missing field has no place of its own.
  // The reference returned points into the document.
  static const json& Need(const json& obj, const std::string& at, const char* key) {
    if (!obj.contains(key)) Fail(at.empty() ? "/" : at, std::string("missing \"") + key + "\"");
    return obj[key];
  }

  // Calls fn with each entry of a top-level list and its pointer, such as /gold/2. A missing list
  // counts as an empty one, and an entry that is not an object is refused before fn sees it.
  template <class Fn>
  void ForEach(const char* key, Fn&& fn) {
    if (!doc_.contains(key)) return;
    const json& list = doc_[key];
    const std::string at = std::string("/") + key;
    if (!list.is_array()) Fail(at, "expected an array");
    if (list.size() > RopeLevelFile::kMaxPieces)
      Fail(at, "at most " + std::to_string(RopeLevelFile::kMaxPieces) + " in one level");
    for (size_t i = 0; i < list.size(); ++i)
      fn(Object(list[i], at + "/" + std::to_string(i)), at + "/" + std::to_string(i));
  }

  static float Number(const json& v, const std::string& at) {
    if (!v.is_number()) Fail(at, "expected a number");
    // Judged as a double before it is narrowed: 1e300 is refused here, while as a float it would
    // be out of range. The message spells out kMaxCoordinate, so the two must change together.
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::abs(d) > RopeLevelFile::kMaxCoordinate)
      Fail(at, "a number between -100 and 100");
    return float(d);
  }

  // Both bounds are allowed, but the limit in Number applies first, so no range can reach beyond
  // 100. The comparison is made in float on purpose of the bounds: 0.05 from a file becomes
  // exactly 0.05f and passes, though as a double it would be slightly below it.
  static float Ranged(const json& v, const std::string& at, float lo, float hi) {
    const float f = Number(v, at);
    if (f < lo || f > hi) {
      std::ostringstream s;
      s << "a number from " << lo << " to " << hi;
      Fail(at, s.str());
    }
    return f;
  }

  // Does not go through Number, whose limit of 100 would refuse an angle such as 180.
  static float Degrees(const json& v, const std::string& at) {
    if (!v.is_number()) Fail(at, "expected a number");
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::abs(d) > 360) Fail(at, "an angle between -360 and 360 degrees");
    return float(d);
  }

  // A number written as 2.0 is a floating-point value in JSON and is refused. The range is tested
  // on the wide type, so a huge number cannot wrap into the range when narrowed to int.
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

  // Returns the position of the matching name, or the fallback when the key is absent. A value of
  // another type matches no name and fails with the same list of choices as an unknown name.
  static int Enum(const json& obj, const std::string& at, const char* key,
                  std::initializer_list<const char*> names, int fallback) {
    if (!obj.contains(key)) return fallback;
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

  // A closed outline the rope can wrap: enough points, none repeated, some area, no crossing.
  static Path Outline(const json& v, const std::string& at) {
    if (!v.is_array() || v.size() < 3) Fail(at, "an outline needs at least three points");
    if (v.size() > RopeLevelFile::kMaxPolygonPoints)
      Fail(at, "at most " + std::to_string(RopeLevelFile::kMaxPolygonPoints) + " points in an outline");
    Path p;
    for (size_t i = 0; i < v.size(); ++i) p.push_back(Point(v[i], at + "/" + std::to_string(i)));
    const size_t n = p.size();
    // The modulo takes in the closing edge too: an outline that ends by repeating its first point
    // is refused at /0. Outlines close themselves and must not do so.
    for (size_t i = 0; i < n; ++i)
      if (glm::distance(p[i], p[(i + 1) % n]) < 0.001f)
        Fail(at + "/" + std::to_string((i + 1) % n), "repeats the point before it");
    float area = 0;
    // The unit square sums to 2, hence the half below. The sign depends on the winding and is
    // dropped, so clockwise and counterclockwise outlines are both accepted.
    for (size_t i = 0; i < n; ++i) area += Cross(p[i], p[(i + 1) % n]);
    if (std::abs(area) * 0.5f < 0.01f) Fail(at, "the outline has no area");
    // Edges i and i + 1 share a corner and would always touch, so the comparison starts two edges
    // on. A triangle has only neighbouring edges, and nothing is compared.
    for (size_t i = 0; i < n; ++i)
      for (size_t j = i + 2; j < n; ++j) {
        if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
        if (PolygonCollider2DMirror::SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n]))
          Fail(at,
               "the outline crosses itself (edges " + std::to_string(i) + " and " + std::to_string(j) + ")");
      }
    return p;
  }

  // Reads an obstacle or a trap and turns whichever form it was given in into local paths. Only
  // obstacles may have "look" and "paths"; for a trap, Keys has already refused both, so the code
  // below need not ask again.
  static Shape ShapeAt(const json& v, const std::string& at, bool obstacle) {
    if (obstacle)
      Keys(v, at, {"position", "rotation", "size", "radius", "points", "paths", "look", "comment"});
    else
      Keys(v, at, {"position", "rotation", "size", "radius", "points", "comment"});
    Shape s;
    if (v.contains("position")) s.position = Point(v["position"], at + "/position");
    if (v.contains("rotation")) s.rotation = Degrees(v["rotation"], at + "/rotation");
    if (v.contains("look")) {
      s.look = String(v["look"], at + "/look");
      static const char* kLooks[] = {"Wall", "Brick", "Crate", "Rock", "Bush"};
      bool known = false;
      for (const char* k : kLooks) known = known || s.look == k;
      if (!known) Fail(at + "/look", "expected one of \"Wall\", \"Brick\", \"Crate\", \"Rock\", \"Bush\"");
    }
    // Counts the forms given, so that both none and two at once are refused. After this, the last
    // branch below can only mean "paths".
    const int kinds = int(v.contains("size")) + int(v.contains("radius")) + int(v.contains("points")) +
                      int(v.contains("paths"));
    if (kinds != 1)
      Fail(at, obstacle ? "give exactly one of \"size\", \"radius\", \"points\", \"paths\""
                        : "give exactly one of \"size\", \"radius\", \"points\"");
    if (v.contains("size")) {
      const json& size = v["size"];
      if (!size.is_array() || size.size() != 2) Fail(at + "/size", "expected a size [width, height]");
      // Half the size, so the box is centred on the position: [2, 1] gives corners at x = -1 and 1
      // and y = -0.5 and 0.5. It does not pass through Outline, whose least area of 0.01 would
      // refuse the smallest box allowed here, 0.05 by 0.05.
      const glm::vec2 h = glm::vec2(Ranged(size[0], at + "/size/0", 0.05f, 100),
                                    Ranged(size[1], at + "/size/1", 0.05f, 100)) *
                          0.5f;
      s.paths = {{{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}};
    } else if (v.contains("radius")) {
      const float r = Ranged(v["radius"], at + "/radius", 0.05f, 50);
      Path p;
      // Sixteen corners, 22.5 degrees apart, lie on the circle, so the sides run slightly inside
      // it: for radius 1 the middle of a side is about 0.98 from the centre.
      for (int i = 0; i < 16; ++i)
        p.push_back(r * glm::vec2(std::cos(2 * kPi * float(i) / 16), std::sin(2 * kPi * float(i) / 16)));
      s.paths = {p};
    } else if (v.contains("points")) {
      s.paths = {Outline(v["points"], at + "/points")};
    } else {
      const json& paths = v["paths"];
      if (!paths.is_array() || paths.empty()) Fail(at + "/paths", "expected an array of outlines");
      if (paths.size() > RopeLevelFile::kMaxPaths)
        Fail(at + "/paths",
             "at most " + std::to_string(RopeLevelFile::kMaxPaths) + " outlines in one obstacle");
      // Each outline is checked by itself; they are not compared with one another.
      for (size_t i = 0; i < paths.size(); ++i)
        s.paths.push_back(Outline(paths[i], at + "/paths/" + std::to_string(i)));
    }
    return s;
  }

  // Used for both the solution and the wrong drag, so it checks only the start. Where the solution
  // ends is checked in Parse, since a wrong drag may end anywhere.
  static std::vector<glm::vec2> Drag(const json& v, const std::string& at, const RopeLevelData& level) {
    if (!v.is_array() || v.size() < 2) Fail(at, "expected a drag of at least two points");
    if (v.size() > RopeLevelFile::kMaxDragPoints)
      Fail(at, "at most " + std::to_string(RopeLevelFile::kMaxDragPoints) + " points in a drag");
    std::vector<glm::vec2> points;
    for (size_t i = 0; i < v.size(); ++i) points.push_back(Point(v[i], at + "/" + std::to_string(i)));
    if (glm::distance(points.front(), level.NavigatorStart()) > RopeLevelFile::kDragReach)
      Fail(at + "/0", "the drag starts on the rope's end, one unit out of the home along initAngle");
    return points;
  }

  const json& doc_;
};

// An empty place means the document itself and is shown as "/".
std::string Message(const std::string& file, const std::string& where, const std::string& what) {
  return "Level: " + file + ": " + (where.empty() ? std::string("/") : where) + ": " + what;
}

}  // namespace

bool RopeLevelFile::IsRopeLevel(const json& doc) {
  return doc.is_object() && doc.contains("home");
}

std::optional<RopeLevelData> RopeLevelFile::Parse(const json& doc, const std::string& file,
                                                  std::string& message) {
  // The message is written only on failure; on success the caller's string is left as it was.
  // Errors raised by the JSON library itself are caught as well and reported against the whole
  // document.
  try {
    RopeLevelData level = Reader(doc).Level();
    // back() is valid because Drag accepts no fewer than two points.
    if (glm::distance(level.hint.back(), level.goal) > kGoalReach)
      Fail("/hint/" + std::to_string(level.hint.size() - 1),
           "the solution ends on the goal (within 0.5 units)");
    level.file = file;
    return level;
  } catch (const Bad& bad) {
    message = Message(file, bad.where, bad.what);
  } catch (const json::exception& e) {
    message = Message(file, "", e.what());
  }
  return std::nullopt;
}

std::optional<RopeLevelData> RopeLevelFile::ParseText(const std::string& text, const std::string& file,
                                                      std::string& message) {
  auto doc = LevelText::Parse(text, file, message);
  return doc ? Parse(*doc, file, message) : std::nullopt;
}

std::optional<RopeLevelData> RopeLevelFile::Read(const std::string& file, std::string& message) {
  // Binary mode hands the parser the file's bytes as they are, with no conversion of line ends.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    message = "Level: " + file + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream text;
  // An empty file leaves the text empty and goes on to the parser like any other.
  text << in.rdbuf();
  return ParseText(text.str(), file, message);
}

}  // namespace hh::game
