/*
 * Turns a JSON document into a RopeLevelData, checking values as it reads them. ParseText and Read
 * both end in Parse, which runs Reader::Level under a DataReader; a Fault ends that read, so the
 * code after a check relies on it having passed. The order inside Level matters: obstacles are
 * tested against the home and goal, and drags against the rope's starting end, so home and goal
 * are read first. Obstacles and traps all come out as paths around their position, whichever form
 * the file used.
 */
#include "game/gameplay/rope/rope_level_file.h"

#include <cmath>
#include <initializer_list>
#include <sstream>

#include "engine/data/data_reader.h"
#include "game/gameplay/draw/level_text.h"
#include "game/gameplay/rope/polygon_collider_2d_mirror.h"

namespace hh::game {
namespace {

using nlohmann::json;
using Shape = RopeLevelData::Shape;
using Path = std::vector<glm::vec2>;

constexpr float kPi = 3.14159265358979f;

// Twice the signed area of the triangle from the origin to a and b; positive when b lies
// counter-clockwise of a.
float Cross(glm::vec2 a, glm::vec2 b) {
  return a.x * b.y - a.y * b.x;
}

// Even-odd: whether p lies inside the closed outline.
bool Inside(const Path& path, glm::vec2 p) {
  bool in = false;
  for (size_t i = 0, j = path.size() - 1; i < path.size(); j = i++) {
    const glm::vec2 a = path[i], b = path[j];
    // Counts the edges met going right from p; an odd count means inside. For a square from -1 to
    // 1 and p = (0, 0), only the edge at x = 1 flips the flag. Testing one end with > and
    // comparing the results counts a corner shared by two edges once and skips level edges, so b.y
    // - a.y is never zero in the division.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// The outline's paths placed in the level.
std::vector<Path> World(const Shape& s) {
  // Turns counter-clockwise first, then shifts: with rotation 90 and position (2, 3), the point
  // (1, 0) becomes (0, 1) and lands on (2, 4).
  const float a = glm::radians(s.rotation), c = std::cos(a), n = std::sin(a);
  std::vector<Path> out;
  for (const Path& path : s.paths) {
    Path w;
    for (glm::vec2 p : path) w.push_back(s.position + glm::vec2(c * p.x - n * p.y, n * p.x + c * p.y));
    out.push_back(std::move(w));
  }
  return out;
}

// Walks the document through the data reader, which ends the read at the first fault.
class Reader {
 public:
  explicit Reader(DataNode root) : doc_(root) {}

  RopeLevelData Level() {
    RopeLevelData level;
    if (!doc_.value().is_object()) doc_.Fault("a level is a JSON object");
    doc_.Keys({"name", "hintVisible", "home", "goal", "toilet", "dirLeftToilet", "character", "obstacles",
               "traps", "lasers", "gold", "rope", "hint", "wrong", "comment"});
    // The level's own defaults are passed as fallbacks, here and for the other optional values, so
    // an absent key leaves what RopeLevelData declares.
    level.name = doc_.String("name", level.name);
    level.hintVisible = doc_.Bool("hintVisible", level.hintVisible);
    level.dirLeftToilet = doc_.Bool("dirLeftToilet", level.dirLeftToilet);

    const DataNode home = Object(doc_.Need("home"));
    home.Keys({"position", "initAngle", "dirLeftCharacter", "admissionRadius", "comment"});
    level.home = Point(home.Need("position"));
    if (home.Has("initAngle")) level.initAngle = Degrees(home["initAngle"]);
    level.dirLeftCharacter = home.Bool("dirLeftCharacter", level.dirLeftCharacter);
    if (home.Has("admissionRadius")) level.admissionRadius = Ranged(home["admissionRadius"], 0, 2);

    const DataNode goal = Object(doc_.Need("goal"));
    goal.Keys({"position", "comment"});
    level.goal = Point(goal.Need("position"));
    const DataNode toilet = Object(doc_.Need("toilet"));
    toilet.Keys({"position", "comment"});
    level.toilet = Point(toilet.Need("position"));
    // A goal at y = 2 allows a toilet from y = 1 to y = 3. The fault is put on the y coordinate
    // itself, so the message points at the number to change.
    if (std::abs(level.toilet.y - level.goal.y) > 1)
      toilet["position"][1].Fault("the toilet stands at the goal's height (within 1 unit): the character walks there");

    if (doc_.Has("character")) {
      const DataNode c = Object(doc_["character"]);
      c.Keys({"eTypeCharacter", "hp", "comment"});
      level.eTypeCharacter = c.Enum("eTypeCharacter", {"Male", "Female"}, 0);
      level.hp = int(c.Int("hp", 1, 99, level.hp));
    }

    if (doc_.Has("rope")) {
      const DataNode r = Object(doc_["rope"]);
      r.Keys({"lineWidth2", "segmentDistance", "hemDistance", "DragDistance", "comment"});
      // Bounded so a rope can neither vanish into a wall nor grow a point every hair's width.
      if (r.Has("lineWidth2")) level.rope.lineWidth2 = Ranged(r["lineWidth2"], 0.02f, 0.5f);
      if (r.Has("segmentDistance")) level.rope.segmentDistance = Ranged(r["segmentDistance"], 0.05f, 1);
      if (r.Has("hemDistance")) level.rope.hemDistance = Ranged(r["hemDistance"], 0.01f, 1);
      if (r.Has("DragDistance")) level.rope.DragDistance = Ranged(r["DragDistance"], 0.02f, 1);
    }

    ForEach("obstacles", [&](const DataNode& s) {
      level.obstacles.push_back(ShapeAt(s, true));
      // The paths are relative to the obstacle, while goal and home are level coordinates, so they
      // can be compared only after placing. Each path is tested by itself.
      const std::vector<Path> world = World(level.obstacles.back());
      for (const Path& p : world) {
        if (Inside(p, level.goal)) s.Fault("the goal lies inside this obstacle, so the rope can never reach it");
        if (Inside(p, level.home)) s.Fault("the home's exit lies inside this obstacle");
      }
    });
    ForEach("traps", [&](const DataNode& s) { level.traps.push_back(ShapeAt(s, false)); });
    ForEach("lasers", [&](const DataNode& l) {
      l.Keys({"position", "rotation", "comment"});
      RopeLevelData::Laser laser;
      laser.position = Point(l.Need("position"));
      if (l.Has("rotation")) laser.rotation = Degrees(l["rotation"]);
      level.lasers.push_back(laser);
    });
    ForEach("gold", [&](const DataNode& g) {
      g.Keys({"position", "radius", "comment"});
      RopeLevelData::Gold gold;
      gold.position = Point(g.Need("position"));
      if (g.Has("radius")) gold.radius = Ranged(g["radius"], 0.05f, 2);
      level.gold.push_back(gold);
    });

    // Drag checks the start against NavigatorStart, so the home must already be filled in. It also
    // guarantees two points or more, which back() and size() - 1 below rely on.
    level.hint = Drag(doc_.Need("hint"), level);
    if (doc_.Has("wrong")) level.wrong = Drag(doc_["wrong"], level);
    // Only the solution has to end on the goal; a wrong drag may stop anywhere. With the goal at
    // (2, 3), a last point of (2.4, 3.2) is about 0.45 away and passes.
    if (glm::distance(level.hint.back(), level.goal) > RopeLevelFile::kGoalReach)
      doc_["hint"][level.hint.size() - 1].Fault("the solution ends on the goal (within 0.5 units)");
    return level;
  }

 private:
  // Hands back the very node it was given, often a temporary: copy the result or use it within the
  // same expression, and do not keep a reference to it.
  static const DataNode& Object(const DataNode& v) {
    if (!v.value().is_object()) v.Fault("expected an object");
    return v;
  }

  template <class Fn>
  void ForEach(const char* key, Fn&& fn) {
    if (!doc_.Has(key)) return;
    const DataNode list = doc_[key];
    list.IsArray();
    // The limit holds for each list separately, so 64 obstacles and 64 traps may stand in one
    // level.
    if (list.size() > RopeLevelFile::kMaxPieces)
      list.Fault("at most " + std::to_string(RopeLevelFile::kMaxPieces) + " in one level");
    for (size_t i = 0; i < list.size(); ++i) fn(Object(list[i]));
  }

  static float Number(const DataNode& v) { return v.Float({-RopeLevelFile::kMaxCoordinate, RopeLevelFile::kMaxCoordinate}); }

  static float Ranged(const DataNode& v, float lo, float hi) {
    const float f = Number(v);
    // Both bounds are themselves allowed. The value has passed Number first, so a hi above
    // kMaxCoordinate would have no effect.
    if (f < lo || f > hi) {
      std::ostringstream s;
      s << "a number from " << lo << " to " << hi;
      v.Fault(s.str());
    }
    return f;
  }

  // Does not go through Number, whose limit of 100 would refuse ordinary angles such as 180.
  static float Degrees(const DataNode& v) {
    if (!v.value().is_number()) v.Fault("expected a number");
    const double d = v.value().get<double>();
    if (!std::isfinite(d) || std::abs(d) > 360) v.Fault("an angle between -360 and 360 degrees");
    return float(d);
  }

  static glm::vec2 Point(const DataNode& v) {
    if (!v.value().is_array() || v.size() != 2) v.Fault("expected a point [x, y]");
    return {Number(v[0]), Number(v[1])};
  }

  // A closed outline the rope can wrap: enough points, none repeated, some area, no crossing.
  static Path Outline(const DataNode& v) {
    if (!v.value().is_array() || v.size() < 3) v.Fault("an outline needs at least three points");
    if (v.size() > RopeLevelFile::kMaxPolygonPoints)
      v.Fault("at most " + std::to_string(RopeLevelFile::kMaxPolygonPoints) + " points in an outline");
    Path p;
    for (size_t i = 0; i < v.size(); ++i) p.push_back(Point(v[i]));
    const size_t n = p.size();
    // The modulo also compares the last point with the first, so a file must leave the outline
    // open: [0,0], [1,0], [1,1], [0,0] is refused, with the fault on point 0.
    for (size_t i = 0; i < n; ++i)
      if (glm::distance(p[i], p[(i + 1) % n]) < 0.001f) v[(i + 1) % n].Fault("repeats the point before it");
    float area = 0;
    // The shoelace sum is twice the area, with a sign that depends on the winding; abs below
    // accepts both directions. A 2 by 1 box sums to 4 or -4, an area of 2.
    for (size_t i = 0; i < n; ++i) area += Cross(p[i], p[(i + 1) % n]);
    if (std::abs(area) * 0.5f < 0.01f) v.Fault("the outline has no area");
    // Edge i runs from point i to the next. Neighbouring edges share a corner and would always
    // touch, so j starts two further on; with four points only the pairs 0-2 and 1-3 are tested.
    for (size_t i = 0; i < n; ++i)
      for (size_t j = i + 2; j < n; ++j) {
        if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
        if (PolygonCollider2DMirror::SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n]))
          v.Fault("the outline crosses itself (edges " + std::to_string(i) + " and " + std::to_string(j) + ")");
      }
    return p;
  }

  static Shape ShapeAt(const DataNode& v, bool obstacle) {
    if (obstacle)
      v.Keys({"position", "rotation", "size", "radius", "points", "paths", "look", "comment"});
    else
      v.Keys({"position", "rotation", "size", "radius", "points", "comment"});
    Shape s;
    if (v.Has("position")) s.position = Point(v["position"]);
    if (v.Has("rotation")) s.rotation = Degrees(v["rotation"]);
    if (v.Has("look")) {
      s.look = v["look"].String();
      // A new look must be added to the fault text below as well, since that repeats the list by
      // hand.
      static const char* kLooks[] = {"Wall", "Brick", "Crate", "Rock", "Bush"};
      bool known = false;
      for (const char* k : kLooks) known = known || s.look == k;
      if (!known) v["look"].Fault("expected one of \"Wall\", \"Brick\", \"Crate\", \"Rock\", \"Bush\"");
    }
    // Exactly one form may be present; the last else below depends on this when it takes "paths"
    // without asking.
    const int kinds = int(v.Has("size")) + int(v.Has("radius")) + int(v.Has("points")) + int(v.Has("paths"));
    if (kinds != 1)
      v.Fault(obstacle ? "give exactly one of \"size\", \"radius\", \"points\", \"paths\""
                       : "give exactly one of \"size\", \"radius\", \"points\"");
    if (v.Has("size")) {
      const DataNode size = v["size"];
      if (!size.value().is_array() || size.size() != 2) size.Fault("expected a size [width, height]");
      // Halved because position is the middle of the box: size [2, 1] gives corners from (-1,
      // -0.5) to (1, 0.5), listed counter-clockwise.
      const glm::vec2 h = glm::vec2(Ranged(size[0], 0.05f, 100), Ranged(size[1], 0.05f, 100)) * 0.5f;
      s.paths = {{{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}};
    } else if (v.Has("radius")) {
      const float r = Ranged(v["radius"], 0.05f, 50);
      Path p;
      // A circle becomes 16 corners lying on the radius, starting at (r, 0). The edges cut
      // slightly inside it, to about 0.98 r at their middles.
      for (int i = 0; i < 16; ++i)
        p.push_back(r * glm::vec2(std::cos(2 * kPi * float(i) / 16), std::sin(2 * kPi * float(i) / 16)));
      s.paths = {p};
    } else if (v.Has("points")) {
      s.paths = {Outline(v["points"])};
    } else {
      const DataNode paths = v["paths"];
      if (!paths.value().is_array() || paths.size() == 0) paths.Fault("expected an array of outlines");
      if (paths.size() > RopeLevelFile::kMaxPaths)
        paths.Fault("at most " + std::to_string(RopeLevelFile::kMaxPaths) + " outlines in one obstacle");
      // Each outline is checked on its own; they are not compared with one another, so overlapping
      // outlines are accepted.
      for (size_t i = 0; i < paths.size(); ++i) s.paths.push_back(Outline(paths[i]));
    }
    return s;
  }

  static std::vector<glm::vec2> Drag(const DataNode& v, const RopeLevelData& level) {
    if (!v.value().is_array() || v.size() < 2) v.Fault("expected a drag of at least two points");
    if (v.size() > RopeLevelFile::kMaxDragPoints)
      v.Fault("at most " + std::to_string(RopeLevelFile::kMaxDragPoints) + " points in a drag");
    std::vector<glm::vec2> points;
    for (size_t i = 0; i < v.size(); ++i) points.push_back(Point(v[i]));
    // Compared with a tolerance of kDragReach, so a hand-written start need not match the rope's
    // end exactly.
    if (glm::distance(points.front(), level.NavigatorStart()) > RopeLevelFile::kDragReach)
      v[0].Fault("the drag starts on the rope's end, one unit out of the home along initAngle");
    return points;
  }

  DataNode doc_;
};

}  // namespace

// Looks only for the key, so a document with a malformed home still counts as a rope level and
// gets its fault from Parse.
bool RopeLevelFile::IsRopeLevel(const json& doc) {
  return doc.is_object() && doc.contains("home");
}

std::optional<RopeLevelData> RopeLevelFile::Parse(const json& doc, const std::string& file,
                                                  std::string& message) {
  DataReader reader("Level", file);
  RopeLevelData level;
  // The level is assigned only if Level() returns, so a fault part way through cannot hand out a
  // half-filled level. The message is written only on that failure.
  if (!reader.Run([&] { level = Reader(DataNode(reader, doc)).Level(); })) {
    message = reader.FirstMessage();
    return std::nullopt;
  }
  level.file = file;
  return level;
}

std::optional<RopeLevelData> RopeLevelFile::ParseText(const std::string& text, const std::string& file,
                                                      std::string& message) {
  // Without a document the text never reaches Parse, and the caller is left with the message
  // passed to LevelText.
  auto doc = LevelText::Parse(text, file, message);
  return doc ? Parse(*doc, file, message) : std::nullopt;
}

std::optional<RopeLevelData> RopeLevelFile::Read(const std::string& file, std::string& message) {
  auto doc = LevelText::Read(file, message);
  return doc ? Parse(*doc, file, message) : std::nullopt;
}

}  // namespace hh::game
