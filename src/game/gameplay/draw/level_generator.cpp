/*
 * Makes new level files by proposing random rooms and keeping those that survive a row of tests,
 * the cheap ones first. A drawing candidate is laid out, given goals and lines on a grid search,
 * rid of idle pieces, compared with the known levels and only then played from a scratch file;
 * rope candidates get their proposal from elsewhere and join at the comparison. All randomness
 * comes from one generator per candidate, passed down by reference, so the order of the draws is
 * part of the result. The solver relies on a prediction of the walks, and the real game has the
 * last word.
 */
#include "game/gameplay/draw/level_generator.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <queue>
#include <random>
#include <sstream>

#include "engine/input/finger_path.h"
#include "engine/scene/resources.h"
#include "game/gameplay/draw/level_check.h"
#include "game/gameplay/draw/level_file.h"
#include "game/gameplay/draw/level_geometry.h"
#include "game/gameplay/draw/level_layout_check.h"
#include "game/gameplay/draw/level_loader.h"
#include "game/gameplay/draw/walk_margin_check.h"
#include "game/gameplay/rope/rope_level_file.h"
#include "game/gameplay/rope/rope_level_generator.h"
#include "game/gameplay/rope/rope_level_loader.h"

namespace hh::game {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Line = std::vector<glm::vec2>;
using Rng = std::mt19937_64;

// A seed reproduces a level only as long as the draws come in the same sequence: one draw added or
// moved changes everything the candidate draws after it.
float Uniform(Rng& rng, float lo, float hi) {
  return std::uniform_real_distribution<float>(lo, hi)(rng);
}
// Both ends can come up, unlike the upper end of Uniform, so an index into a list needs size - 1
// as `hi`.
int Pick(Rng& rng, int lo, int hi) {
  return std::uniform_int_distribution<int>(lo, hi)(rng);
}
bool Chance(Rng& rng, float p) {
  return Uniform(rng, 0, 1) < p;
}
// Returns an index, drawn with the chance weight / sum of weights; {3, 1} gives 0 three times in
// four. A weight of 0 rules its index out.
int Weighted(Rng& rng, std::initializer_list<double> weights) {
  std::discrete_distribution<int> d(weights);
  return d(rng);
}

// Works in double so that the text stays short: 0.35f widened to double is 0.34999999..., which
// would be written with all its digits, and comes out of here as 0.35. Coordinates in a file can
// therefore differ from those in memory by up to 0.005.
double Round2(double v) {
  return std::round(v * 100) / 100;
}
json Pt(glm::vec2 p) {
  return json::array({Round2(p.x), Round2(p.y)});
}
json Points(const Line& line) {
  json a = json::array();
  for (glm::vec2 p : line) a.push_back(Pt(p));
  return a;
}

// ---------------------------------------------------------------- the near-copy measure

Line Resample(const Line& line, int n) {
  // Gives `n` points at equal distances along the line, both ends included, so a real line needs n
  // of at least 2. For (0,0) (1,0) (1,1) and n = 5 the length is 2 and the point i = 3 lies at
  // 1.5: one whole segment is walked, then half of the next, giving (1, 0.5). A line without
  // length gives its first point n times, an empty one the origin.
  Line out;
  const float total = PolylineLength(line);
  if (line.size() < 2 || total <= 0) return Line(size_t(n), line.empty() ? glm::vec2(0) : line.front());
  size_t seg = 0;
  float walked = 0;
  for (int i = 0; i < n; ++i) {
    const float at = total * float(i) / float(n - 1);
    // Stopping at the last segment keeps seg + 1 valid when rounding puts `at` a little past the
    // summed length; the clamp below then holds the point on the line's end.
    while (seg + 2 < line.size() && walked + glm::distance(line[seg], line[seg + 1]) < at) {
      walked += glm::distance(line[seg], line[seg + 1]);
      ++seg;
    }
    const float len = glm::distance(line[seg], line[seg + 1]);
    out.push_back(len > 0 ? glm::mix(line[seg], line[seg + 1], std::clamp((at - walked) / len, 0.0f, 1.0f))
                          : line[seg]);
  }
  return out;
}

// The most that one piece or path point can cost, in world units. It is also the price when the
// other level has nothing of that kind, so one stray piece cannot outweigh all the rest.
constexpr float kNoCounterpart = 3;

// The mean cost of finding each part of `a` in `b`: the nearest piece of the same kind, and the
// nearest path point. A wall shifted by 1 and wider by 0.4 costs 1 + 0.5 * 0.4 = 1.2. Extra pieces
// in `b` cost nothing here, which is why SignatureDistance asks in both directions.
float OneWay(const LevelSignature& a, const LevelSignature& b, bool mirror) {
  auto m = [&](glm::vec2 p) { return mirror ? glm::vec2(-p.x, p.y) : p; };
  float pieces = 0, path = 0;
  for (const auto& pa : a.pieces) {
    float best = kNoCounterpart;
    for (const auto& pb : b.pieces)
      if (pa.kind == pb.kind)
        best = std::min(best, glm::distance(m(pa.center), pb.center) + 0.5f * glm::length(pa.size - pb.size));
    pieces += best;
  }
  for (glm::vec2 p : a.path) {
    float best = kNoCounterpart;
    for (glm::vec2 q : b.path) best = std::min(best, glm::distance(m(p), q));
    path += best;
  }
  const float pm = a.pieces.empty() ? 0 : pieces / float(a.pieces.size());
  const float lm = a.path.empty() ? 0 : path / float(a.path.size());
  return 0.5f * (pm + lm);
}

glm::vec2 ShapeSize(const LevelShape& s) {
  return s.kind == LevelShape::Kind::Circle ? glm::vec2(2 * s.radius) : s.size;
}

// ---------------------------------------------------------------- writing files

void Write(std::ostringstream& out, const json& v, int indent);

// Tells what fits on one line: a plain value, or an array holding only plain values and arrays of
// numbers. So a point [1, 2] and a line [[1, 2], [3, 4]] stay on one line, while an object, or an
// array with an object in it, is spread out.
bool Inline(const json& v) {
  if (!v.is_array()) return !v.is_object();
  for (const json& e : v)
    if (e.is_object() || (e.is_array() && !std::all_of(e.begin(), e.end(), [](const json& x) {
                            return x.is_number();
                          })))
      return false;
  return true;
}

void Write(std::ostringstream& out, const json& v, int indent) {
  // The caller has already indented the opening bracket, so only the contents (two further in) and
  // the closing bracket need padding.
  const std::string pad(size_t(indent + 2), ' '), close(size_t(indent), ' ');
  if (Inline(v)) {
    if (!v.is_array()) {
      out << v.dump();
      return;
    }
    out << "[";
    for (size_t i = 0; i < v.size(); ++i) {
      out << (i ? ", " : "");
      if (v[i].is_array()) {
        out << "[";
        for (size_t j = 0; j < v[i].size(); ++j) out << (j ? ", " : "") << v[i][j].dump();
        out << "]";
      } else {
        out << v[i].dump();
      }
    }
    out << "]";
    return;
  }
  if (v.is_array()) {
    out << "[\n";
    for (size_t i = 0; i < v.size(); ++i) {
      out << pad;
      Write(out, v[i], indent + 2);
      out << (i + 1 < v.size() ? ",\n" : "\n");
    }
    out << close << "]";
    return;
  }
  out << "{\n";
  size_t i = 0;
  // The json type keeps its keys sorted, so the members come out alphabetically whatever order
  // they were set in. Dumping the key as a json string quotes and escapes it.
  for (auto it = v.begin(); it != v.end(); ++it, ++i) {
    out << pad << json(it.key()).dump() << ": ";
    Write(out, it.value(), indent + 2);
    out << (i + 1 < v.size() ? ",\n" : "\n");
  }
  out << close << "}";
}

// ---------------------------------------------------------------- drawing levels

// Where a walker's centre may go: clear of blockers by more than a finger cuts a corner, and its
// box clear of traps, roads and a waking monster's reach by more than the check's margins.
struct Field {
  // Held by reference: a Field sees later changes to the level and must not outlive it.
  const LevelData& level;
  static constexpr float kBlockerRoom = 0.4f, kTrapRoom = 0.2f, kRoadRoom = 0.3f, kReachRoom = 0.2f;
  static constexpr float kX0 = -3.9f, kX1 = 3.9f, kY0 = -5.9f, kY1 = 4.6f, kStep = 0.1f;

  // `self` is the index of the goal being walked to, the one goal the box may touch; -1 makes
  // every goal an obstacle. Switch doors and other characters are not looked at, because whether
  // they are in the way depends on time; PredictedFaults judges those.
  bool Free(glm::vec2 p, int self) const {
    if (p.x < kX0 || p.x > kX1 || p.y < kY0 || p.y > kY1) return false;
    const LevelBox point{p, {0, 0}}, box = CharacterBox(p);
    for (const LevelShape& b : level.blockers)
      if (Overlaps(point, b, kBlockerRoom)) return false;
    for (const LevelShape& t : level.traps)
      if (Overlaps(box, t, kTrapRoom)) return false;
    for (const auto& c : level.cars)
      if (Overlaps(box, CarRoad(c), kRoadRoom)) return false;
    for (const auto& m : level.monsters) {
      LevelShape reach;
      reach.kind = LevelShape::Kind::Circle;
      reach.position = m.position;
      reach.radius = m.radius;
      if (Overlaps(box, reach, kReachRoom)) return false;
    }
    // Other goals are walked round, never through.
    for (size_t k = 0; k < level.toilets.size(); ++k) {
      if (int(k) == self) continue;
      const auto& t = level.toilets[k];
      if (Overlaps(box, LevelBox{t.position, t.size * 0.5f}, 0.1f)) return false;
    }
    return true;
  }

  bool Clear(glm::vec2 a, glm::vec2 b, int goal) const {
    // Samples at most 0.05 apart, with the two ends left out: 0.22 gives five steps and four
    // tested points. The ends have to be skipped because Path accepts its start and goal cells
    // without testing them.
    const int n = std::max(1, int(std::ceil(glm::distance(a, b) / 0.05f)));
    for (int i = 1; i < n; ++i)
      if (!Free(glm::mix(a, b, float(i) / float(n)), goal)) return false;
    return true;
  }

  // The shortest way on a grid, pulled straight where the way is clear; empty when there is none.
  Line Path(glm::vec2 from, glm::vec2 to, int goal) const {
    // The room becomes 79 by 106 cells of 0.1, numbered row by row: the origin is column 39 of row
    // 59, so cell 59 * 79 + 39 = 4700. Points outside the room are clamped to its edge cells.
    const int w = int(std::round((kX1 - kX0) / kStep)) + 1, h = int(std::round((kY1 - kY0) / kStep)) + 1;
    auto cell = [&](glm::vec2 p) {
      const int i = std::clamp(int(std::round((p.x - kX0) / kStep)), 0, w - 1);
      const int j = std::clamp(int(std::round((p.y - kY0) / kStep)), 0, h - 1);
      return j * w + i;
    };
    auto at = [&](int c) { return glm::vec2(kX0 + float(c % w) * kStep, kY0 + float(c / w) * kStep); };
    const int start = cell(from), end = cell(to);
    std::vector<float> cost(size_t(w * h), 1e9f);
    std::vector<int> prev(size_t(w * h), -1);
    // -1 means not tested yet. Free goes through the level's pieces, so a cell is tested only when
    // the search first reaches it, and once per search.
    std::vector<signed char> free(size_t(w * h), -1);
    auto isFree = [&](int c) {
      // Without this a goal standing closer to a piece than Free allows could never be reached.
      if (c == start || c == end) return true;
      if (free[size_t(c)] < 0) free[size_t(c)] = Free(at(c), goal) ? 1 : 0;
      return free[size_t(c)] == 1;
    };
    using Item = std::pair<float, int>;
    // An A* search: the queue is ordered by the way walked so far plus the straight distance still
    // to go, which is what lets the loop stop as soon as the end cell is taken out.
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    cost[size_t(start)] = 0;
    open.push({glm::distance(at(start), at(end)), start});
    while (!open.empty()) {
      auto [f, c] = open.top();
      open.pop();
      if (c == end) break;
      // A cell is pushed again when a cheaper way to it turns up, and its older entry stays in the
      // queue. That entry carries a higher cost than the one now stored and is dropped here; the
      // small tolerance absorbs float rounding.
      if (f - glm::distance(at(c), at(end)) > cost[size_t(c)] + 1e-4f) continue;
      const int ci = c % w, cj = c / w;
      for (int dj = -1; dj <= 1; ++dj)
        for (int di = -1; di <= 1; ++di) {
          if (!di && !dj) continue;
          const int ni = ci + di, nj = cj + dj;
          if (ni < 0 || nj < 0 || ni >= w || nj >= h) continue;
          const int n = nj * w + ni;
          if (!isFree(n)) continue;
          const float g = cost[size_t(c)] + kStep * ((di && dj) ? 1.4142f : 1.0f);
          if (g + 1e-5f < cost[size_t(n)]) {
            cost[size_t(n)] = g;
            prev[size_t(n)] = c;
            open.push({g + glm::distance(at(n), at(end)), n});
          }
        }
    }
    // A cell without a predecessor was not reached. The start has none either, hence the exception
    // when both ends share a cell.
    if (prev[size_t(end)] < 0 && end != start) return {};
    Line grid;
    for (int c = end; c != -1; c = prev[size_t(c)]) grid.push_back(at(c));
    std::reverse(grid.begin(), grid.end());
    // Cell centres are up to 0.05 off on each axis, so the true end points replace them before the
    // line is straightened.
    grid.front() = from;
    grid.back() = to;
    Line pulled{from};
    size_t i = 0;
    while (i + 1 < grid.size()) {
      // Looks for the farthest point that can be seen from i. When none can, j ends at i + 1, the
      // next grid cell, so the loop always moves on.
      size_t j = grid.size() - 1;
      while (j > i + 1 && !Clear(grid[i], grid[j], goal)) --j;
      pulled.push_back(grid[j]);
      i = j;
    }
    // The grid leaves little steps at corners: drop every point the line can do without.
    for (size_t k = 1; k + 1 < pulled.size();) {
      // After an erase k stays where it is, since the next point has moved into its place and must
      // be tried against the same predecessor. The first and last points are outside the loop's
      // range.
      if (Clear(pulled[k - 1], pulled[k + 1], goal))
        pulled.erase(pulled.begin() + long(k));
      else
        ++k;
    }
    return pulled;
  }
};

Line Walk(const Line& line) {
  // Every walk gets the same number of points, so index f means the same share of the way for all:
  // f = 90 is halfway along a short line and a long one alike. PredictedFaults compares walks
  // index by index on that footing.
  return Resample(line, 181);
}

// The faults the check would find in these walks, predicted without playing: meetings, doors
// reached before their switch, and everything MarginProblems names.
int PredictedFaults(const LevelData& level) {
  // Gives a score for the solver to bring down to 0. A margin problem counts 1, a meeting or a
  // door reached too early 10, so the search gets rid of the grave faults first: a score of 21 can
  // be two meetings and one tight margin.
  Walks walks;
  for (const auto& c : level.characters) walks.push_back(Walk(c.hint));
  int faults = int(MarginProblems(level, walks).size());
  for (size_t i = 0; i < walks.size(); ++i)
    for (size_t j = i + 1; j < walks.size(); ++j)
      for (size_t f = 0; f < walks[i].size(); ++f)
        if (Overlaps(CharacterBox(walks[i][f]), CharacterBox(walks[j][f]))) {
          faults += 10;
          break;
        }
  for (const auto& s : level.switches) {
    // The earliest index at which any walker touches the switch; one walker may open the door for
    // another. It stays -1 when nobody does.
    long pressed = -1;
    for (const Line& w : walks)
      for (size_t f = 0; f < w.size(); ++f)
        if (Overlaps(CharacterBox(w[f]), LevelBox{s.position, s.size * 0.5f})) {
          if (pressed < 0 || long(f) < pressed) pressed = long(f);
          break;
        }
    for (const Line& w : walks)
      for (size_t f = 0; f < w.size(); ++f)
        if (Overlaps(CharacterBox(w[f]), s.door, 0.1f)) {
          // The door needs some frames of grace after the press: pressed at 40, it may be touched
          // from 42 + WalkMargin::kFrames on. Each walker that comes sooner, or comes to a door
          // nobody opens, adds to the score; a door that no walk touches adds nothing.
          if (pressed < 0 || long(f) < pressed + WalkMargin::kFrames + 2) faults += 10;
          break;
        }
  }
  return faults;
}

struct Slot {
  glm::vec2 p;
};

// 0 and 1 stand for the same thing on both sides, and a goal of type 2 takes either; DrawingJson's
// tables name them Male, Female and Both.
bool Accepts(int toiletType, int characterType) {
  return toiletType == 2 || toiletType == characterType;
}

LevelShape Box(glm::vec2 at, glm::vec2 size, float rotation = 0) {
  LevelShape s;
  s.kind = LevelShape::Kind::Box;
  s.position = at;
  s.size = size;
  s.rotation = rotation;
  return s;
}
LevelShape Circle(glm::vec2 at, float r) {
  LevelShape s;
  s.kind = LevelShape::Kind::Circle;
  s.position = at;
  s.radius = r;
  return s;
}

// Whether a new piece keeps clear of the characters and goals, which must stay reachable.
bool KeepsClear(const LevelData& level, const LevelBox& piece) {
  // Tested against the places where walkers start, not against their lines, which do not exist yet
  // while pieces are being placed.
  for (const auto& c : level.characters)
    if (Overlaps(CharacterBox(c.position), piece, 0.5f)) return false;
  for (const auto& t : level.toilets)
    if (Overlaps(LevelBox{t.position, t.size * 0.5f}, piece, 0.4f)) return false;
  return true;
}

LevelBox Bounds(const LevelShape& s) {
  if (s.kind == LevelShape::Kind::Circle) return {s.position, glm::vec2(s.radius)};
  // The limits start inside out, so the first outline point sets both of them.
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (glm::vec2 p : ShapeOutline(s)) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

// Characters along the floor (or the top), goals along the top (or the floor), then the
// hazards the kind allows in the open middle.
std::optional<LevelData> Propose(LevelGenerator::Kind kind, Rng& rng) {
  using Kind = LevelGenerator::Kind;
  LevelData level;
  const bool bonus = kind == Kind::Bonus, pet = kind == Kind::Pet;
  // The weights belong to one, two, three and four walkers. Two are the most likely, 4 chances in
  // 9.5, and pet levels see four less often.
  const int n = bonus ? Pick(rng, 3, 4) : 1 + Weighted(rng, {1, 4, 3, pet ? 0.5 : 1.5});
  level.goal = pet || (!bonus && Chance(rng, 0.25f)) ? eTypeGoal::Door : eTypeGoal::Toilet;
  const bool flipped = !bonus && Chance(rng, 0.2f);  // characters start at the top

  // Bottom row slots; a fifth character stands a row up.
  std::vector<glm::vec2> starts;
  const float row = flipped ? 3.2f : -4.9f;
  // Shuffled, so a character's index says nothing about its place from left to right. The columns
  // are 1.8 apart: the jitter leaves at least 1.4 between neighbours, or 1.0 on a bonus level.
  std::vector<float> xs = {-2.7f, -0.9f, 0.9f, 2.7f};
  std::shuffle(xs.begin(), xs.end(), rng);
  // A bonus room is laid out more freely: its walkers and goals stand anywhere along their rows.
  const float jitter = bonus ? 0.4f : 0.2f;
  for (int i = 0; i < std::min(n, 4); ++i)
    starts.push_back({xs[size_t(i)] + Uniform(rng, -jitter, jitter), bonus ? Uniform(rng, -4.9f, -3.6f) : row});
  if (n > 4) starts.push_back({Chance(rng, 0.5f) ? -1.8f : 1.8f, row + (flipped ? -1.9f : 1.9f)});

  // Goals: one per character, sometimes a decoy; shared ones on bonus levels.
  std::vector<int> types;
  for (int i = 0; i < n; ++i) types.push_back(Pick(rng, 0, 1));
  // Two walkers get two goals or, about one time in three, a third as a decoy. Four goals are the
  // most a row holds, so four walkers never get a decoy.
  const int goals = std::min(4, n + ((n < 4 && Chance(rng, 0.35f)) ? 1 : 0));
  if (goals < n) return std::nullopt;  // five walkers want five goals: not on one row
  std::vector<float> gx = goals == 4 ? std::vector<float>{-2.7f, -0.9f, 0.9f, 2.7f}
                          : goals == 3 ? std::vector<float>{-2.4f, 0, 2.4f}
                          : goals == 2 ? std::vector<float>{-2.1f, 2.1f}
                                       : std::vector<float>{Uniform(rng, -2.4f, 2.4f)};
  const float goalRow = flipped ? -4.6f : 3.65f;
  // Limited to two goals because there are only two sides: the first goes to x = -3, the second to
  // x = 3.
  const bool sideGoals = !flipped && goals <= 2 && Chance(rng, 0.15f);
  std::vector<int> goalTypes;
  // The first n goals copy the walkers' types, or take both, so some way of giving everybody a
  // goal exists before the order is mixed. Whatever is added after them is the decoy.
  for (int i = 0; i < n; ++i) goalTypes.push_back(bonus && Chance(rng, 0.4f) ? 2 : types[size_t(i)]);
  for (int i = n; i < goals; ++i) goalTypes.push_back(Pick(rng, 0, 1));
  if (bonus) {
    // A treat, not a puzzle: each walker's goal stands roughly above it, so lines seldom cross.
    std::vector<int> byX;
    // Walkers at x = 2.5, -2.6 and 0.8 give byX = 1, 2, 0, and their goal types are laid down from
    // left to right in that order. A decoy is slipped in at any position, which shifts the goals
    // to its right by one column.
    for (int i = 0; i < n; ++i) byX.push_back(i);
    std::sort(byX.begin(), byX.end(), [&](int a, int b) { return starts[size_t(a)].x < starts[size_t(b)].x; });
    std::vector<int> ordered;
    for (int i : byX) ordered.push_back(goalTypes[size_t(i)]);
    if (goals > n) ordered.insert(ordered.begin() + Pick(rng, 0, n), goalTypes.back());
    goalTypes = ordered;
  } else {
    std::shuffle(goalTypes.begin(), goalTypes.end(), rng);
  }
  for (int k = 0; k < goals; ++k) {
    LevelData::Toilet t;
    t.type = goalTypes[size_t(k)];
    t.position = sideGoals ? glm::vec2(k ? 3.0f : -3.0f, Uniform(rng, -0.5f, 2.5f))
                   : bonus ? glm::vec2(gx[size_t(k)] + Uniform(rng, -0.4f, 0.4f), Uniform(rng, 1.2f, 3.65f))
                           : glm::vec2(gx[size_t(k)] + Uniform(rng, -0.15f, 0.15f), goalRow);
    level.toilets.push_back(t);
  }
  for (int i = 0; i < n; ++i) {
    LevelData::Character c;
    c.ID = i;
    c.type = types[size_t(i)];
    c.position = starts[size_t(i)];
    level.characters.push_back(c);
  }

  // Hazards in the middle band, each placed clear of the characters and goals.
  const float yLo = flipped ? -3.4f : -3.3f, yHi = flipped ? 1.9f : 2.3f;
  // Pieces keep apart from each other too: a saw on a wall or a monster in one reads as a mistake.
  std::vector<LevelBox> placed;
  // Also reserves the room: an accepted box is remembered at once, so asking twice about the same
  // box refuses it the second time.
  auto apart = [&](const LevelBox& box) {
    if (!KeepsClear(level, box)) return false;
    for (const LevelBox& other : placed)
      if (Overlaps(box, other, 0.35f)) return false;
    placed.push_back(box);
    return true;
  };
  // `make` tries one spot, adds the piece to the level itself and returns whether it did. After
  // twelve refusals the piece is dropped without failing the level, so a crowded room simply ends
  // up with fewer hazards.
  auto place = [&](auto make) {
    for (int attempt = 0; attempt < 12; ++attempt) {
      if (make(glm::vec2(Uniform(rng, -3.0f, 3.0f), Uniform(rng, yLo, yHi)))) return true;
    }
    return false;
  };
  const int features = bonus ? int(Chance(rng, 0.3f)) : Pick(rng, 1, 4);
  for (int f = 0; f < features; ++f) {
    // The index drawn is the case below, so the two must keep the same order. A bonus level only
    // gets walls, round walls or spikes, at 3 : 1 : 1.
    const int what = bonus ? Weighted(rng, {3, 1, 0, 1, 0, 0, 0})
                           : Weighted(rng, {4, 1.2, 1.5, 2.5, 1.5, 1, 1.2, pet ? 0.5 : 1.2});
    switch (what) {
      case 0:  // a wall
        place([&](glm::vec2 at) {
          // 65 percent lie flat; the rest are split evenly between upright walls and slants of up
          // to 40 degrees.
          const float r = Chance(rng, 0.65f) ? 0 : Chance(rng, 0.5f) ? 90 : Uniform(rng, -40, 40);
          LevelShape s = Box(at, {Uniform(rng, 1.5f, 4.2f), Uniform(rng, 0.3f, 0.5f)}, r);
          if (!apart(Bounds(s))) return false;
          level.blockers.push_back(s);
          return true;
        });
        break;
      case 1:  // a round wall
        place([&](glm::vec2 at) {
          LevelShape s = Circle(at, Uniform(rng, 0.5f, 1.1f));
          if (!apart(Bounds(s))) return false;
          level.blockers.push_back(s);
          return true;
        });
        break;
      case 2:  // a wall with a pocket
        place([&](glm::vec2 at) {
          LevelShape s;
          s.kind = LevelShape::Kind::Polygon;
          s.position = at;
          // The outline is a U, 2w by 2h outside, with arms and floor t thick. With w = 1.2 the
          // pocket is 2 * (1.2 - 0.35) = 1.7 wide; negating y turns the opening downwards.
          const float w = Uniform(rng, 1.0f, 1.6f), h = Uniform(rng, 0.8f, 1.4f), t = 0.35f;
          s.points = {{-w, -h}, {w, -h}, {w, h}, {w - t, h}, {w - t, -h + t}, {-w + t, -h + t}, {-w + t, h}, {-w, h}};
          if (Chance(rng, 0.5f))
            for (auto& p : s.points) p.y = -p.y;
          // Reversing keeps the shape and changes only the direction in which the outline runs.
          if (Chance(rng, 0.5f)) std::reverse(s.points.begin(), s.points.end());
          if (!apart(Bounds(s))) return false;
          level.blockers.push_back(s);
          return true;
        });
        break;
      case 3:  // spikes
        place([&](glm::vec2 at) {
          LevelShape s = Chance(rng, 0.7f) ? Box(at, {Uniform(rng, 0.8f, 2.2f), Uniform(rng, 0.4f, 0.6f)},
                                                 Chance(rng, 0.7f) ? 0 : Uniform(rng, -35, 35))
                                           : Circle(at, Uniform(rng, 0.35f, 0.6f));
          if (!apart(Bounds(s))) return false;
          level.traps.push_back(s);
          return true;
        });
        break;
      case 4:  // a saw
        place([&](glm::vec2 at) {
          LevelShape s = Circle(at, Uniform(rng, 0.35f, 0.55f));
          if (!apart(Bounds(s))) return false;
          level.traps.push_back(s);
          return true;
        });
        break;
      case 5:  // a car
        place([&](glm::vec2 at) {
          LevelData::Car car;
          const bool upright = Chance(rng, 0.5f);
          const float run = Uniform(rng, 2.0f, 3.4f);
          // The long side of the car lies along its way, so an upright road swaps width and
          // height.
          car.size = upright ? glm::vec2(0.9f, 1.6f) : glm::vec2(1.6f, 0.9f);
          car.position = at;
          car.targetPos = at + (upright ? glm::vec2(0, run) : glm::vec2(run, 0)) * (Chance(rng, 0.5f) ? 1.f : -1.f);
          const LevelBox road = CarRoad(car);
          // The limits apply to the whole road and not just to the spot where the car starts.
          if (road.center.x - road.half.x < -3.6f || road.center.x + road.half.x > 3.6f) return false;
          if (road.center.y - road.half.y < -4.0f || road.center.y + road.half.y > 3.0f) return false;
          if (level.cars.size() >= 1 || !apart(road)) return false;
          level.cars.push_back(car);
          return true;
        });
        break;
      case 6:  // a monster
        place([&](glm::vec2 at) {
          LevelData::Monster m;
          m.type = Pick(rng, 0, 2);
          m.position = at;
          m.radius = Uniform(rng, 0.9f, 1.5f);
          m.walkClip = "Monster walk";
          if (Chance(rng, 0.5f))
            m.wakeOnWalk = true;
          else
            m.wakeAfter = 0.5f;
          // The whole wake-up reach must keep off the characters and goals, but only the body with
          // 0.3 around it is kept apart from other pieces. A reach may therefore spread over a
          // wall, though not over a start.
          if (level.monsters.size() >= 1 || !KeepsClear(level, LevelBox{at, glm::vec2(m.radius)}) ||
              !apart(LevelBox{at, glm::vec2(m.bodyRadius + 0.3f)}))
            return false;
          level.monsters.push_back(m);
          return true;
        });
        break;
      case 7:  // a switch and its door
        if (!level.switches.empty()) break;
        place([&](glm::vec2 at) {
          LevelData::Switch sw;
          sw.type = Pick(rng, 0, 2);
          const float w = Uniform(rng, 2.0f, 3.0f);
          // The door ignores the drawn height and takes one from a narrower band, which puts it
          // between the starting row and the goal row.
          at.y = Uniform(rng, -0.5f, 1.8f);
          sw.door = Box(at, {w, 0.4f});
          const float side = at.x > 0 ? 1.f : -1.f;
          // The door slides its own width plus 0.3 towards the nearer side: at x = 1 and 2.4 wide
          // it goes to 3.7. At x = 2.5 and 3 wide it would end at 5.8, beyond 4.5, so it moves up
          // by 1.8 instead.
          sw.doorTargetPos = at + glm::vec2(side * (w + 0.3f), 0);
          if (std::abs(sw.doorTargetPos.x) > 4.5f) sw.doorTargetPos = at + glm::vec2(0, 1.8f);
          // The switch lies on the walkers' side of the room, so that it can be reached before the
          // door.
          sw.position = {Uniform(rng, -3.0f, 3.0f), flipped ? Uniform(rng, 1.0f, 1.8f) : Uniform(rng, -3.6f, -2.4f)};
          if (!apart(Bounds(sw.door))) return false;
          for (const auto& c : level.characters)
            if (Overlaps(CharacterBox(c.position), LevelBox{sw.position, sw.size * 0.5f}, 0.3f)) return false;
          level.switches.push_back(sw);
          return true;
        });
        break;
    }
  }
  return level;
}

// Gives every character a goal and a line: the shortest ways first, then detours through a
// switch or a random point, one character at a time, until the walks keep their margins.
bool SolveOnce(LevelData& level, Rng& rng, bool inOrder);

// Many walkers (a bonus level) rarely find their margins with the first goals drawn: they try
// other goals for each walker before the level is given up.
bool Solve(LevelData& level, Rng& rng, int assignments = 1) {
  // The first of several tries sends each walker, from the left, to the leftmost goal left that
  // takes it, so few lines cross.
  for (int a = 0; a < assignments; ++a)
    if (SolveOnce(level, rng, assignments > 1 && a == 0)) return true;
  return false;
}

bool SolveOnce(LevelData& level, Rng& rng, bool inOrder) {
  // The lines are written into the level as the search goes, so after a failure the characters
  // keep the hints of the last attempt. Those are only good when the result is true.
  Field field{level};
  const int n = int(level.characters.size());
  // Goal assignment: the first order of goals, shuffled, that every character accepts.
  std::vector<int> order(level.toilets.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = int(k);
  // goalOf[i] is the index of character i's goal. The first n entries of the shuffled order are
  // used, and a goal left over is the decoy. After 24 shuffles that do not fit it stays empty.
  std::vector<int> goalOf;
  for (int tries = 0; tries < 24 && goalOf.empty(); ++tries) {
    std::shuffle(order.begin(), order.end(), rng);
    bool ok = true;
    for (int i = 0; i < n && ok; ++i) ok = Accepts(level.toilets[size_t(order[size_t(i)])].type, level.characters[size_t(i)].type);
    if (ok) goalOf.assign(order.begin(), order.begin() + n);
  }
  if (inOrder) {
    std::vector<int> byX(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) byX[size_t(i)] = i;
    std::sort(byX.begin(), byX.end(), [&](int a, int b) {
      return level.characters[size_t(a)].position.x < level.characters[size_t(b)].position.x;
    });
    std::vector<int> goalsByX(level.toilets.size());
    for (size_t k = 0; k < goalsByX.size(); ++k) goalsByX[k] = int(k);
    std::sort(goalsByX.begin(), goalsByX.end(), [&](int a, int b) {
      return level.toilets[size_t(a)].position.x < level.toilets[size_t(b)].position.x;
    });
    std::vector<int> ordered(static_cast<size_t>(n), -1);
    std::vector<bool> taken(level.toilets.size(), false);
    for (int i : byX)
      for (int k : goalsByX)
        if (!taken[size_t(k)] && Accepts(level.toilets[size_t(k)].type, level.characters[size_t(i)].type)) {
          ordered[size_t(i)] = k;
          taken[size_t(k)] = true;
          break;
        }
    // Taking the leftmost fitting goal can strand a later walker: with the goals Both and Male and
    // the walkers Male and Female, the first takes Both and the second finds nothing. The shuffled
    // assignment is kept in that case.
    if (std::find(ordered.begin(), ordered.end(), -1) == ordered.end()) goalOf = ordered;
  }
  if (goalOf.empty()) return false;

  std::vector<std::vector<Line>> options{size_t(n)};
  auto via = [&](int i, glm::vec2 w) -> Line {
    const glm::vec2 from = level.characters[size_t(i)].position;
    const glm::vec2 to = level.toilets[size_t(goalOf[size_t(i)])].position;
    Line a = field.Path(from, w, goalOf[size_t(i)]);
    Line b = field.Path(w, to, goalOf[size_t(i)]);
    if (a.empty() || b.empty()) return {};
    // Both legs contain the point w, so the second one is joined without its first point.
    a.insert(a.end(), b.begin() + 1, b.end());
    return a;
  };
  for (int i = 0; i < n; ++i) {
    const glm::vec2 from = level.characters[size_t(i)].position;
    const glm::vec2 to = level.toilets[size_t(goalOf[size_t(i)])].position;
    Line shortest = field.Path(from, to, goalOf[size_t(i)]);
    if (shortest.empty()) return false;
    // The shortest way must be option 0: every walker starts from it, and `apply` reads that index
    // before anything has been compared.
    options[size_t(i)].push_back(shortest);
    for (const auto& s : level.switches)
      if (Line l = via(i, s.position); !l.empty()) options[size_t(i)].push_back(l);
    for (int k = 0; k < 5; ++k) {
      const glm::vec2 w{Uniform(rng, -3.3f, 3.3f), Uniform(rng, -3.5f, 2.5f)};
      if (!field.Free(w, goalOf[size_t(i)])) continue;
      // Keeps detours within reason: beside a shortest way of 6 a detour must stay under 2.5 * 6 +
      // 2 = 17. Ways through a switch have no such limit, since a door may leave no other choice.
      if (Line l = via(i, w); !l.empty() && PolylineLength(l) < 2.5f * PolylineLength(shortest) + 2)
        options[size_t(i)].push_back(l);
    }
  }
  std::vector<size_t> pick(size_t(n), 0);
  auto apply = [&] {
    for (int i = 0; i < n; ++i) level.characters[size_t(i)].hint = options[size_t(i)][pick[size_t(i)]];
  };
  apply();
  int best = PredictedFaults(level);
  // Changes one walker at a time and keeps a change only if the score drops, so a tie leaves the
  // earlier choice. Further rounds are worth it because a new line for a later walker can make
  // room for an earlier one.
  for (int round = 0; round < 3 && best > 0; ++round)
    for (int i = 0; i < n && best > 0; ++i)
      for (size_t o = 0; o < options[size_t(i)].size() && best > 0; ++o) {
        const size_t was = pick[size_t(i)];
        pick[size_t(i)] = o;
        apply();
        const int faults = PredictedFaults(level);
        if (faults < best)
          best = faults;
        else
          pick[size_t(i)] = was;
        // After a refused option the hints still hold it; applying again brings them back in step
        // with `pick`, which the caller depends on when the search ends.
        apply();
      }
  return best == 0;
}

float Distance(const LevelBox& box, glm::vec2 p) {
  // Clamping at 0 makes every point inside the box 0 away. For half sizes (1, 0.5) around the
  // origin, the point (4, 4.5) leaves (3, 4) and so a distance of 5.
  const glm::vec2 d = glm::max(glm::abs(p - box.center) - box.half, glm::vec2(0));
  return glm::length(d);
}

// Drops the pieces that stand away from every solution and every straight line: they change
// nothing a player does and only clutter the room.
void Prune(LevelData& level) {
  // Needs the hints, so it runs after Solve. The straight lines count as well because a piece on
  // one of them is what makes the careless line fail, even if the solution keeps well away from
  // it.
  std::vector<glm::vec2> near;
  for (const auto& c : level.characters) {
    for (glm::vec2 p : Resample(c.hint, 40)) near.push_back(p);
    for (glm::vec2 p : Resample({c.position, c.hint.back()}, 30)) near.push_back(p);
  }
  auto matters = [&](const LevelBox& box) {
    return std::any_of(near.begin(), near.end(), [&](glm::vec2 p) { return Distance(box, p) < 1.3f; });
  };
  std::erase_if(level.blockers, [&](const LevelShape& s) { return !matters(Bounds(s)); });
  std::erase_if(level.traps, [&](const LevelShape& s) { return !matters(Bounds(s)); });
  std::erase_if(level.cars, [&](const auto& c) { return !matters(CarRoad(c)); });
  std::erase_if(level.monsters, [&](const auto& m) { return !matters(LevelBox{m.position, glm::vec2(m.radius)}); });
  // The door decides for the pair: when it stands out of the way, its switch goes too.
  std::erase_if(level.switches, [&](const auto& s) { return !matters(Bounds(s.door)); });
}

// Gold on the way: on the solution of a drawing level now and then, everywhere on a bonus level.
void AddGold(LevelData& level, LevelGenerator::Kind kind, Rng& rng) {
  const bool bonus = kind == LevelGenerator::Kind::Bonus;
  const int onPaths = bonus ? Pick(rng, 3, 6) : (Chance(rng, 0.4f) ? Pick(rng, 1, 2) : 0);
  for (int g = 0; g < onPaths; ++g) {
    const auto& c = level.characters[size_t(Pick(rng, 0, int(level.characters.size()) - 1))];
    const Line w = Resample(c.hint, 21);
    // Points 6 to 14 of 21 lie between 30 and 70 percent of the way, which keeps gold off the
    // walker's start and its goal. A spot too near other gold is given up, not drawn again, so
    // fewer pieces than planned may appear.
    const glm::vec2 p = w[size_t(Pick(rng, 6, 14))];
    bool far = true;
    for (const auto& gold : level.gold) far = far && glm::distance(gold.position, p) > 0.9f;
    if (far) level.gold.push_back({p, 0.35f});
  }
  if (!bonus) return;
  Field field{level};
  for (int g = 0, tries = 0; g < 6 && tries < 40; ++tries) {
    const glm::vec2 p{Uniform(rng, -3.2f, 3.2f), Uniform(rng, -3.2f, 2.6f)};
    // With -1 no goal is exempt, so loose gold keeps off all of them as well as off the hazards.
    // The 40 tries bound the loop in a room too full for six pieces.
    bool far = field.Free(p, -1);
    for (const auto& gold : level.gold) far = far && glm::distance(gold.position, p) > 0.9f;
    if (far) {
      level.gold.push_back({p, 0.35f});
      ++g;
    }
  }
}

json ShapeJson(const LevelShape& s) {
  json o = json::object();
  o["position"] = Pt(s.position);
  if (s.rotation != 0) o["rotation"] = Round2(s.rotation);
  if (s.kind == LevelShape::Kind::Box) o["size"] = Pt(s.size);
  if (s.kind == LevelShape::Kind::Circle) o["radius"] = Round2(s.radius);
  if (s.kind == LevelShape::Kind::Polygon) o["points"] = Points(s.points);
  return o;
}

json DrawingJson(const LevelData& level, const std::string& comment) {
  // The type numbers index these tables directly, so the order of the names must match the numbers
  // and a type must stay inside its table.
  static const char* kCharacter[] = {"Male", "Female"};
  static const char* kToilet[] = {"Male", "Female", "Both"};
  static const char* kSwitch[] = {"Yellow", "Red", "Blue"};
  static const char* kMonster[] = {"Blue", "Green", "Orange"};
  json doc = json::object();
  doc["comment"] = comment;
  doc["name"] = level.name;
  doc["eTypeGoal"] = level.goal == eTypeGoal::Door ? "Door" : "Toilet";
  json cs = json::array();
  for (const auto& c : level.characters) {
    json o = {{"ID", c.ID}, {"eTypeCharacter", kCharacter[c.type]}, {"position", Pt(c.position)}};
    o["hint"] = Points(c.hint);
    if (!c.wrong.empty()) o["wrong"] = Points(c.wrong);
    cs.push_back(o);
  }
  doc["characters"] = cs;
  json ts = json::array();
  // The goal's size is not written, and neither are a switch's size, gold's radius or a monster's
  // body radius. The generator leaves those at LevelData's defaults; a change that varies them has
  // to write them here too.
  for (const auto& t : level.toilets) ts.push_back({{"eTypeToilet", kToilet[t.type]}, {"position", Pt(t.position)}});
  doc["toilets"] = ts;
  auto shapes = [&](const char* key, const std::vector<LevelShape>& list) {
    if (list.empty()) return;
    json a = json::array();
    for (const auto& s : list) a.push_back(ShapeJson(s));
    doc[key] = a;
  };
  shapes("blockers", level.blockers);
  shapes("traps", level.traps);
  if (!level.gold.empty()) {
    json a = json::array();
    for (const auto& g : level.gold) a.push_back({{"position", Pt(g.position)}});
    doc["gold"] = a;
  }
  if (!level.cars.empty()) {
    json a = json::array();
    for (const auto& c : level.cars)
      a.push_back({{"position", Pt(c.position)}, {"targetPos", Pt(c.targetPos)}, {"size", Pt(c.size)}});
    doc["cars"] = a;
  }
  if (!level.switches.empty()) {
    json a = json::array();
    for (const auto& s : level.switches)
      a.push_back({{"eTypeSwitch", kSwitch[s.type]},
                   {"position", Pt(s.position)},
                   {"door", ShapeJson(s.door)},
                   {"doorTargetPos", Pt(s.doorTargetPos)}});
    doc["switches"] = a;
  }
  if (!level.monsters.empty()) {
    json a = json::array();
    for (const auto& m : level.monsters) {
      json o = {{"eTypeMonster", kMonster[m.type]},
                {"position", Pt(m.position)},
                {"radius", Round2(m.radius)},
                {"walkClip", m.walkClip}};
      // One key carries both ways of waking: the word for setting off with the walkers, or a
      // number of seconds. With neither the key is left out.
      if (m.wakeOnWalk)
        o["wake"] = "walk";
      else if (m.wakeAfter >= 0)
        o["wake"] = Round2(m.wakeAfter);
      a.push_back(o);
    }
    doc["monsters"] = a;
  }
  return doc;
}

std::string Save(const fs::path& file, const json& doc) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << LevelFileText(doc);
  return out ? "" : "cannot write " + file.string();
}

// The signatures of the shipped levels of a folder, so a candidate copies none of them.
std::vector<LevelSignature> Shipped(LevelGenerator::Kind kind) {
  // A folder that is not there yields an empty list, and a file that cannot be read is passed over
  // without a message; either way there is just less to compare with.
  std::vector<LevelSignature> out;
  const fs::path dir = fs::path(Resources::AssetsDir()) / "levels" / LevelGenerator::Folder(kind);
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (entry.path().extension() != ".json") continue;
    std::string message;
    if (kind == LevelGenerator::Kind::Rope) {
      if (auto level = RopeLevelFile::Read(entry.path().string(), message)) out.push_back(Signature(*level));
    } else if (auto level = LevelFile::Read(entry.path().string(), message)) {
      out.push_back(Signature(*level));
    }
  }
  return out;
}

const char* Title(Rng& rng) {
  static const char* kWords[] = {"Rush hour", "Side step",  "Round the bend", "Tight squeeze", "Long way round",
                                 "Crossroads", "Two by two", "Mind the gap",   "Back and forth", "Short cut",
                                 "Detour",     "Slalom",     "Last call",      "After you",      "Zigzag"};
  return kWords[Pick(rng, 0, int(std::size(kWords)) - 1)];
}

}  // namespace

LevelSignature Signature(const LevelData& level) {
  // The numbers only tell kinds apart, so a kind must keep its number in every signature that is
  // compared. Gold and the types of walkers and goals are left out: the same room with the types
  // swapped still counts as a copy. Each line gives 16 points whatever its length, so all walkers
  // weigh the same.
  LevelSignature s;
  for (const auto& c : level.characters) s.pieces.push_back({0, c.position, {0.8f, 1.4f}});
  for (const auto& t : level.toilets) s.pieces.push_back({1, t.position, t.size});
  for (const auto& b : level.blockers) s.pieces.push_back({2, b.position, ShapeSize(b)});
  for (const auto& t : level.traps) s.pieces.push_back({3, t.position, ShapeSize(t)});
  for (const auto& c : level.cars) {
    const LevelBox road = CarRoad(c);
    s.pieces.push_back({4, road.center, road.half * 2.0f});
  }
  for (const auto& w : level.switches) s.pieces.push_back({5, w.door.position, ShapeSize(w.door)});
  for (const auto& m : level.monsters) s.pieces.push_back({6, m.position, glm::vec2(2 * m.radius)});
  for (const auto& c : level.characters)
    for (glm::vec2 p : Resample(c.hint, 16)) s.path.push_back(p);
  return s;
}

LevelSignature Signature(const RopeLevelData& level) {
  LevelSignature s;
  s.pieces.push_back({0, level.home, {1, 1}});
  s.pieces.push_back({1, level.goal, {1, 1}});
  auto add = [&](int kind, const RopeLevelData::Shape& shape) {
    // Rope shapes carry outlines and no size, so the size is taken from the extent of all their
    // paths. The centre of that extent is relative to the shape and has to be moved by its
    // position.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const auto& path : shape.paths)
      for (glm::vec2 p : path) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
    s.pieces.push_back({kind, shape.position + (lo + hi) * 0.5f, hi - lo});
  };
  for (const auto& o : level.obstacles) add(2, o);
  for (const auto& t : level.traps) add(3, t);
  for (const auto& l : level.lasers) s.pieces.push_back({4, l.position, {0.5f, 0.5f}});
  for (glm::vec2 p : Resample(level.hint, 16)) s.path.push_back(p);
  return s;
}

float SignatureDistance(const LevelSignature& a, const LevelSignature& b) {
  // Averaging both directions makes the result the same whichever level comes first, and counts
  // pieces that only one of them has. A level mirrored left to right is as much a copy as a
  // shifted one, so the smaller result stands.
  const float plain = 0.5f * (OneWay(a, b, false) + OneWay(b, a, false));
  const float mirrored = 0.5f * (OneWay(a, b, true) + OneWay(b, a, true));
  return std::min(plain, mirrored);
}

std::string LevelFileText(const json& doc) {
  std::ostringstream out;
  Write(out, doc, 0);
  out << "\n";
  return out.str();
}

std::optional<LevelGenerator::Kind> LevelGenerator::ParseKind(const std::string& name) {
  if (name == "drawing") return Kind::Drawing;
  if (name == "bonus") return Kind::Bonus;
  if (name == "pet") return Kind::Pet;
  if (name == "rope") return Kind::Rope;
  return std::nullopt;
}

const char* LevelGenerator::Folder(Kind kind) {
  switch (kind) {
    case Kind::Drawing:
      return "Level";
    case Kind::Bonus:
      return "LevelBonus";
    case Kind::Pet:
      return "LevelPet";
    case Kind::Rope:
      return "RopeRescue";
  }
  return "Level";
}

// Stops when `count` levels are accepted, when count * kMaxTries candidates have been tried, or
// when a file cannot be written, so the batch can hold fewer files than asked for. Files already
// in `outDir` under the same names are overwritten.
LevelGenerator::Batch LevelGenerator::Generate(Kind kind, int count, std::uint64_t seed, const std::string& outDir,
                                               const Progress& progress) {
  Batch batch;
  const auto began = std::chrono::steady_clock::now();
  std::error_code ec;
  fs::create_directories(outDir, ec);
  // Every candidate is written over this one file, because the game plays a level from disk; what
  // is tested is thus the rounded text that will be kept.
  const fs::path scratch = fs::path(outDir) / ".candidate.json";
  // Grows with each accepted level, so the levels of a batch differ from one another as well as
  // from the shipped ones.
  std::vector<LevelSignature> known = Shipped(kind);
  const std::string kindName = kind == Kind::Drawing ? "drawing"
                               : kind == Kind::Bonus ? "bonus"
                               : kind == Kind::Pet   ? "pet"
                                                     : "rope";

  for (long candidate = 0; int(batch.files.size()) < count && batch.tried < long(count) * kMaxTries;
       ++candidate) {
    ++batch.tried;
    // Each candidate has its own stream, so what one candidate draws never shifts the next.
    Rng rng(seed * 0x9E3779B97F4A7C15ull + std::uint64_t(candidate) * 0xBF58476D1CE4E5B9ull + 1);
    const std::string comment = "generated by hurryhome --generate-levels " + kindName + " --seed " +
                                std::to_string(seed) + " (candidate " + std::to_string(candidate) +
                                "); edit it by hand as you like";
    json doc;
    if (kind == Kind::Rope) {
      auto proposal = ProposeRopeLevel(rng, scratch.string());
      if (!proposal) continue;
      std::string message;
      auto level = RopeLevelFile::Parse(*proposal, scratch.string(), message);
      if (!level) continue;
      const LevelSignature sig = Signature(*level);
      if (std::any_of(known.begin(), known.end(),
                      [&](const LevelSignature& k) { return SignatureDistance(sig, k) < kNearCopy; }))
        continue;
      doc = *proposal;
      doc["comment"] = comment;
      // A failed write ends the batch, as the next candidate would need the same file; a level
      // that fails its check only costs the candidate.
      if (!Save(scratch, doc).empty()) break;
      if (!LevelCheck::CheckLevelFile(scratch.string()).empty()) continue;
      known.push_back(sig);
    } else {
      auto proposed = Propose(kind, rng);
      if (!proposed) continue;
      LevelData level = std::move(*proposed);
      if (!LayoutProblems(level).empty()) continue;
      if (!Solve(level, rng, kind == Kind::Bonus ? 8 : 1)) continue;
      // Runs before the gold is laid and the signature taken, so that both see only the pieces
      // that stay.
      Prune(level);
      AddGold(level, kind, rng);
      const LevelSignature sig = Signature(level);
      if (std::any_of(known.begin(), known.end(),
                      [&](const LevelSignature& k) { return SignatureDistance(sig, k) < kNearCopy; }))
        continue;
      level.name = Title(rng);
      if (!Save(scratch, DrawingJson(level, comment)).empty()) break;
      // The wrong lines: the straight line of every character, where drawing it loses.
      const LevelCheck::Lines solution = level.Solution();
      // The solution has to win first. Only then does a lost play with a single line replaced show
      // that this line is to blame.
      if (LevelCheck::Play(scratch.string(), solution) != "won") continue;
      for (size_t i = 0; i < level.characters.size(); ++i) {
        auto& c = level.characters[i];
        const Line straight{c.position, c.hint.back()};
        // A hint of two points is already the straight line, so it cannot serve as the wrong one.
        if (c.hint.size() == 2) continue;
        LevelCheck::Lines lines = solution;
        lines[i] = straight;
        // Anything but a win counts, including a walk that never started.
        if (LevelCheck::Play(scratch.string(), lines) != "won") c.wrong = straight;
      }
      // A bonus level has hardly a hazard: its careless line is the one to the nearest goal
      // that does not take the character.
      if (kind == Kind::Bonus)
        for (size_t i = 0; i < level.characters.size(); ++i) {
          auto& c = level.characters[i];
          if (!c.wrong.empty()) continue;
          const LevelData::Toilet* nearest = nullptr;
          for (const auto& t : level.toilets)
            if (!Accepts(t.type, c.type) &&
                (!nearest || glm::distance(t.position, c.position) < glm::distance(nearest->position, c.position)))
              nearest = &t;
          if (!nearest) continue;
          LevelCheck::Lines lines = solution;
          lines[i] = {c.position, nearest->position};
          if (LevelCheck::Play(scratch.string(), lines) != "won") c.wrong = lines[i];
          // One play is enough: the first walker that lacks a wrong line and has a goal that
          // refuses it is tried, whatever comes of it.
          break;
        }
      // Built again because the wrong lines were found after the first save, and the full check
      // has to read them.
      doc = DrawingJson(level, comment);
      if (!Save(scratch, doc).empty()) break;
      if (!LevelCheck::CheckLevelFile(scratch.string()).empty()) continue;
      known.push_back(sig);
    }
    // Numbered by accepted levels and not by candidates: if candidate 1 of 0, 1 and 2 is refused,
    // the files are Level1 and Level2.
    const fs::path file = fs::path(outDir) / ("Level" + std::to_string(batch.files.size() + 1) + ".json");
    if (!Save(file, doc).empty()) break;
    batch.files.push_back(file.string());
    if (progress) progress(file.string());
  }
  fs::remove(scratch, ec);
  batch.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  return batch;
}

}  // namespace hh::game
