/*
 * Turns a JSON document into a LevelData, or into no value and a message. Text and files go
 * through LevelText first, then meet already parsed documents in Parse, which runs a Reader inside
 * DataReader::Run. The Reader fills the struct piece by piece, taking required keys with Need and
 * optional ones with Has or a fallback, and leaves points, sizes, lines and shapes to small
 * helpers. A fault in one of them abandons the whole read, so the caller gets a complete level or
 * none.
 */
#include "game/gameplay/draw/level_file.h"

#include <cmath>
#include <set>

#include "engine/data/data_reader.h"
#include "game/gameplay/draw/level_text.h"

namespace hh::game {
namespace {

using nlohmann::json;

// Also bounds sizes, radii and wake-up times, since they are all read with this range.
constexpr DataRange kCoordinate{-LevelFile::kMaxCoordinate, LevelFile::kMaxCoordinate};
constexpr DataRange kDegrees{-360, 360};

// Walks the document through the data reader, which ends the read at the first fault.
class Reader {
 public:
  explicit Reader(DataNode root) : root_(root) {}

  // The code after each Fault relies on it not returning: hint.front(), for example, is only valid
  // because Line has refused a line with fewer than two points.
  LevelData Level() {
    LevelData level;
    const DataNode& doc = root_;
    if (!doc.value().is_object()) doc.Fault("a level is a JSON object");
    // Names the keys a level may have, so a new field must be added here as well as read below.
    // "comment" is in each such list but is never read, which leaves it free for notes.
    doc.Keys({"name", "eTypeGoal", "hintVisible", "characters", "toilets", "blockers", "traps", "gold",
              "cars", "switches", "monsters", "comment"});
    level.name = doc.String("name", level.name);
    // The name's place in the list becomes the enum value, so the list must keep the order of
    // game::eTypeGoal. Without the key the value is 1, "Toilet".
    level.goal = game::eTypeGoal(doc.Enum("eTypeGoal", {"Door", "Toilet"}, 1));
    level.hintVisible = doc.Bool("hintVisible", level.hintVisible);

    const DataNode chars = doc.Need("characters");
    chars.IsArray();
    if (chars.size() == 0) chars.Fault("a level needs at least one character");
    if (int(chars.size()) > LevelFile::kMaxCharacters)
      chars.Fault("at most " + std::to_string(LevelFile::kMaxCharacters) + " characters");
    std::set<int> ids;
    for (size_t i = 0; i < chars.size(); ++i) {
      const DataNode c = chars[i];
      c.IsObject();
      c.Keys({"ID", "eTypeCharacter", "position", "hint", "wrong", "comment"});
      LevelData::Character ch;
      ch.ID = int(c.Need("ID").Int(0, 1000));
      // insert reports false for an ID already in the set, so IDs 1, 2, 1 fault at the third
      // character.
      if (!ids.insert(ch.ID).second) c["ID"].Fault("ID " + std::to_string(ch.ID) + " is used twice");
      ch.type = c.Need("eTypeCharacter").Enum({"Male", "Female"});
      ch.position = Point(c.Need("position"));
      ch.hint = Line(c.Need("hint"));
      // Measured to the character's position, not to its box as in the layout check, so this is
      // the stricter test. For a character at (0, 0), a hint starting at (0.5, 0.5) is 0.71 away
      // and passes; one at (1, 1) is 1.41 away and faults.
      if (glm::distance(ch.hint.front(), ch.position) > LevelFile::kTouchReach)
        c["hint"][0].Fault("the hint must start within 1 unit of its character, or no line starts");
      if (c.Has("wrong")) {
        ch.wrong = Line(c["wrong"]);
        if (glm::distance(ch.wrong.front(), ch.position) > LevelFile::kTouchReach)
          c["wrong"][0].Fault("the wrong line must start within 1 unit of its character, or no line starts");
      }
      level.characters.push_back(ch);
    }

    ForEach(doc, "toilets", [&](const DataNode& t) {
      t.Keys({"eTypeToilet", "position", "size", "comment"});
      LevelData::Toilet toilet;
      toilet.type = t.Need("eTypeToilet").Enum({"Male", "Female", "Both"});
      toilet.position = Point(t.Need("position"));
      // Optional fields are assigned only when the key is there, so otherwise the default in
      // LevelData stands.
      if (t.Has("size")) toilet.size = Size(t["size"]);
      level.toilets.push_back(toilet);
    });
    ForEach(doc, "blockers", [&](const DataNode& s) { level.blockers.push_back(Shape(s)); });
    ForEach(doc, "traps", [&](const DataNode& s) { level.traps.push_back(Shape(s)); });
    ForEach(doc, "gold", [&](const DataNode& g) {
      g.Keys({"position", "radius", "comment"});
      LevelData::Gold gold;
      gold.position = Point(g.Need("position"));
      if (g.Has("radius")) gold.radius = Positive(g["radius"]);
      level.gold.push_back(gold);
    });
    ForEach(doc, "cars", [&](const DataNode& c) {
      c.Keys({"position", "targetPos", "size", "comment"});
      LevelData::Car car;
      car.position = Point(c.Need("position"));
      car.targetPos = Point(c.Need("targetPos"));
      if (c.Has("size")) car.size = Size(c["size"]);
      level.cars.push_back(car);
    });
    ForEach(doc, "switches", [&](const DataNode& s) {
      s.Keys({"eTypeSwitch", "position", "size", "door", "doorTargetPos", "comment"});
      LevelData::Switch sw;
      sw.type = s.Enum("eTypeSwitch", {"Yellow", "Red", "Blue"}, 0);
      sw.position = Point(s.Need("position"));
      if (s.Has("size")) sw.size = Size(s["size"]);
      // The door is a full shape, so it needs its own size, radius or points, while doorTargetPos
      // is a bare point.
      sw.door = Shape(s.Need("door"));
      sw.doorTargetPos = Point(s.Need("doorTargetPos"));
      level.switches.push_back(sw);
    });
    ForEach(doc, "monsters", [&](const DataNode& m) {
      m.Keys({"eTypeMonster", "position", "radius", "bodyRadius", "walkClip", "wake", "comment"});
      LevelData::Monster monster;
      monster.type = m.Enum("eTypeMonster", {"Blue", "Green", "Orange"}, 0);
      monster.position = Point(m.Need("position"));
      if (m.Has("radius")) monster.radius = Positive(m["radius"]);
      if (m.Has("bodyRadius")) monster.bodyRadius = Positive(m["bodyRadius"]);
      monster.walkClip = m.String("walkClip", monster.walkClip);
      // Takes either the exact string "walk" or a number; without the key both wake fields keep
      // their defaults.
      if (m.Has("wake")) {
        const DataNode wake = m["wake"];
        if (wake.value().is_string() && wake.value() == "walk") {
          monster.wakeOnWalk = true;
        } else if (wake.value().is_number()) {
          // The shared range lets negative numbers through, so -5 gets past this line and faults
          // on the next. Zero is accepted, and the upper limit is 100 seconds.
          monster.wakeAfter = wake.Float(kCoordinate);
          if (monster.wakeAfter < 0) wake.Fault("a wake-up time is 0 or more seconds");
        } else {
          wake.Fault("expected \"walk\" or a number of seconds after the level loaded");
        }
      }
      level.monsters.push_back(monster);
    });
    return level;
  }

 private:
  // Calls fn on each object of an optional list. A missing key or an empty list means no calls,
  // and the limit applies to each list separately. fn can count on getting an object.
  template <class Fn>
  static void ForEach(const DataNode& doc, const char* key, Fn&& fn) {
    if (!doc.Has(key)) return;
    const DataNode list = doc[key];
    list.IsArray();
    if (list.size() > LevelFile::kMaxPieces)
      list.Fault("at most " + std::to_string(LevelFile::kMaxPieces) + " in one level");
    for (size_t i = 0; i < list.size(); ++i) {
      list[i].IsObject();
      fn(list[i]);
    }
  }

  // Zero faults as well as negative numbers, so a size or radius that was read can't be empty.
  static float Positive(const DataNode& v) {
    const float f = v.Float(kCoordinate);
    if (f <= 0) v.Fault("must be greater than 0");
    return f;
  }

  // Needs exactly two entries: [1, 2, 3] faults instead of losing its third number.
  static glm::vec2 Point(const DataNode& v) {
    if (!v.value().is_array() || v.size() != 2) v.Fault("expected a point [x, y]");
    return {v[0].Float(kCoordinate), v[1].Float(kCoordinate)};
  }

  static glm::vec2 Size(const DataNode& v) {
    if (!v.value().is_array() || v.size() != 2) v.Fault("expected a size [width, height]");
    return {Positive(v[0]), Positive(v[1])};
  }

  // Both count limits are checked before a point is read. Repeated points are accepted.
  static std::vector<glm::vec2> Line(const DataNode& v) {
    if (!v.value().is_array() || v.size() < 2) v.Fault("expected a line of at least two points");
    if (v.size() > LevelFile::kMaxLinePoints)
      v.Fault("at most " + std::to_string(LevelFile::kMaxLinePoints) + " points in a line");
    std::vector<glm::vec2> points;
    for (size_t i = 0; i < v.size(); ++i) points.push_back(Point(v[i]));
    return points;
  }

  // Position and rotation may be left out, but exactly one of the three kind keys must be present.
  // Giving both "size" and "radius" counts 2 and giving none counts 0, and both fault, so the last
  // branch below can take "points" for granted.
  static LevelShape Shape(const DataNode& v) {
    v.IsObject();
    v.Keys({"position", "rotation", "size", "radius", "points", "comment"});
    LevelShape s;
    if (v.Has("position")) s.position = Point(v["position"]);
    s.rotation = v.Float("rotation", kDegrees, s.rotation);
    const int kinds = int(v.Has("size")) + int(v.Has("radius")) + int(v.Has("points"));
    if (kinds != 1)
      v.Fault("a shape has exactly one of \"size\" (box), \"radius\" (circle), \"points\" (polygon)");
    if (v.Has("size")) {
      s.kind = LevelShape::Kind::Box;
      s.size = Size(v["size"]);
    } else if (v.Has("radius")) {
      s.kind = LevelShape::Kind::Circle;
      s.radius = Positive(v["radius"]);
    } else {
      s.kind = LevelShape::Kind::Polygon;
      const DataNode pts = v["points"];
      if (!pts.value().is_array() || pts.size() < 3) pts.Fault("a polygon needs at least three points");
      if (pts.size() > LevelFile::kMaxPolygonPoints)
        pts.Fault("at most " + std::to_string(LevelFile::kMaxPolygonPoints) + " points in a polygon");
      for (size_t i = 0; i < pts.size(); ++i) s.points.push_back(Point(pts[i]));
      // Shoelace sum, which is twice the signed area; abs makes either winding direction
      // acceptable. The triangle (0,0), (1,0), (0,1) sums to 1, while the collinear (0,0), (1,1),
      // (2,2) sums to 0 and faults. The modulo closes the outline from the last point to the
      // first.
      float area = 0;
      for (size_t i = 0; i < s.points.size(); ++i) {
        const glm::vec2 a = s.points[i], b = s.points[(i + 1) % s.points.size()];
        area += a.x * b.y - a.y * b.x;
      }
      if (std::abs(area) < 1e-4f) pts.Fault("the polygon has no area");
    }
    return s;
  }

  DataNode root_;
};

}  // namespace

std::optional<LevelData> LevelFile::Parse(const json& doc, const std::string& file, std::string& message) {
  DataReader reader("Level", file);
  LevelData level;
  if (!reader.Run([&] { level = Reader(DataNode(reader, doc)).Level(); })) {
    message = reader.FirstMessage();
    return std::nullopt;
  }
  // Set after the read, because the assignment inside Run replaces the whole struct.
  level.file = file;
  return level;
}

std::optional<LevelData> LevelFile::ParseText(const std::string& text, const std::string& file,
                                              std::string& message) {
  // When the text is not JSON, Parse is skipped and the message from LevelText stands.
  auto doc = LevelText::Parse(text, file, message);
  return doc ? Parse(*doc, file, message) : std::nullopt;
}

std::optional<LevelData> LevelFile::Read(const std::string& file, std::string& message) {
  auto doc = LevelText::Read(file, message);
  return doc ? Parse(*doc, file, message) : std::nullopt;
}

}  // namespace hh::game
