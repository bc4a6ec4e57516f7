#include "game/gameplay/draw/level_score.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <numeric>
#include <random>

#include "engine/input/finger_path.h"
#include "game/gameplay/draw/level_check.h"
#include "game/gameplay/draw/level_file.h"
#include "game/gameplay/draw/level_geometry.h"
#include "game/gameplay/draw/level_loader.h"
#include "game/gameplay/draw/level_text.h"
#include "game/gameplay/rope/rope_level_check.h"
#include "game/gameplay/rope/rope_level_file.h"
#include "game/gameplay/rope/rope_level_loader.h"

namespace hh::game {
namespace {

namespace fs = std::filesystem;
using Line = std::vector<glm::vec2>;

// What each measured feature adds to a drawing level's score: every idea the level mixes counts
// one, every coin one more (a place the line must pass), and what makes it hard to draw on top.
// docs/levels.md has the figures.
struct Weights {
  static constexpr double kIdea = 1.0;
  static constexpr double kCoin = 1.0;
  static constexpr double kUnforgiving = 2.0;  // 1 less the finger's room, in world units
  static constexpr double kTiming = 1.5;       // walkers passing close in time, 0..1 a pair
  static constexpr double kStraightLoses = 0.5;  // each walker whose straight line loses
};

constexpr double kScreenHeight = 10;  // world units, about what a phone shows

float SegmentCross(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
  auto cross = [](glm::vec2 u, glm::vec2 v) { return u.x * v.y - u.y * v.x; };
  const float d1 = cross(b - a, c - a), d2 = cross(b - a, d - a), d3 = cross(d - c, a - c), d4 = cross(d - c, b - c);
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

bool LinesCross(const Line& p, const Line& q) {
  for (size_t i = 0; i + 1 < p.size(); ++i)
    for (size_t j = 0; j + 1 < q.size(); ++j)
      if (SegmentCross(p[i], p[i + 1], q[j], q[j + 1])) return true;
  return false;
}

// Every hazard as a shape a walker's box must keep off, with the blockers apart (a line stops
// at those).
std::vector<LevelShape> Hazards(const LevelData& level) {
  std::vector<LevelShape> out = level.traps;
  for (const auto& c : level.cars) {
    const LevelBox road = CarRoad(c);
    LevelShape s;
    s.position = road.center;
    s.size = road.half * 2.0f;
    out.push_back(s);
  }
  for (const auto& s : level.switches) out.push_back(s.door);
  for (const auto& m : level.monsters) {
    if (m.wakeAfter < 0 && !m.wakeOnWalk) continue;
    LevelShape s;
    s.kind = LevelShape::Kind::Circle;
    s.position = m.position;
    s.radius = m.radius;
    out.push_back(s);
  }
  return out;
}

// How far, in world units, the forgiveness trials shake the solution's points (a standard deviation).
constexpr float kShakes[] = {0.25f, 0.5f, 0.75f, 1.0f};

Line Jitter(const Line& line, std::mt19937& rng, float sigma) {
  std::normal_distribution<float> n(0, sigma);
  Line out{line.front()};
  if (line.size() == 2) out.push_back(glm::mix(line[0], line[1], 0.5f) + glm::vec2(n(rng), n(rng)));
  for (size_t i = 1; i + 1 < line.size(); ++i) out.push_back(line[i] + glm::vec2(n(rng), n(rng)));
  out.push_back(line.back());
  return out;
}

// The finger's wobble: how many shapes of it are tried, and how many halvings find the widest
// that still wins (to a sixteenth of a unit; a shape whose full unit wins stops at once).
constexpr int kWobbles = 12;
constexpr int kWobbleHalvings = 4;
constexpr float kWidestWobble = 1.0f;

// The wobble's three waves for shape `t` of `kWobbles`, the k-th of weight 1/k. Their directions
// are spread evenly rather than drawn at random, so the room found does not hang on a seed: the
// first wave's turns once round the circle over the shapes, the others' follow golden-ratio steps
// from it, so no two shapes bend alike.
std::array<glm::vec2, 3> WobbleWaves(int t) {
  constexpr double kGolden = 0.6180339887498949;
  std::array<glm::vec2, 3> waves;
  for (int k = 0; k < 3; ++k) {
    const double turn = (t + 0.5) / kWobbles + k * std::fmod(t * kGolden, 1.0);
    const double a = 2 * M_PI * turn;
    waves[size_t(k)] = glm::vec2(float(std::cos(a)), float(std::sin(a))) / float(k + 1);
  }
  return waves;
}

// `line` as a finger that sweeps off it draws it: walked at even steps, each point moved by a sum of
// three sine waves along the line (the longer the wave, the larger), scaled so the widest is
// `amplitude`; both ends stay where they were.
Line Wobble(const Line& line, const std::array<glm::vec2, 3>& waves, float amplitude) {
  if (line.size() < 2) return line;
  const float len = PolylineLength(line);
  const int steps = std::max(1, int(std::ceil(len / 0.1f)));
  Line out;
  std::vector<glm::vec2> offsets;
  float widest = 1e-6f;
  size_t seg = 0;
  float before = 0;  // the length of the segments before `seg`
  for (int i = 0; i <= steps; ++i) {
    const float t = float(i) / float(steps), at = len * t;
    while (seg + 2 < line.size() && before + glm::distance(line[seg], line[seg + 1]) < at) {
      before += glm::distance(line[seg], line[seg + 1]);
      ++seg;
    }
    const float segLen = glm::distance(line[seg], line[seg + 1]);
    out.push_back(glm::mix(line[seg], line[seg + 1], segLen > 0 ? std::clamp((at - before) / segLen, 0.0f, 1.0f) : 0.0f));
    glm::vec2 off{0, 0};
    for (int k = 0; k < 3; ++k) off += waves[size_t(k)] * std::sin(float(M_PI) * float(k + 1) * t);
    offsets.push_back(off);
    widest = std::max(widest, glm::length(off));
  }
  for (size_t i = 0; i < out.size(); ++i) out[i] += offsets[i] * (amplitude / widest);
  return out;
}

// Walkers who do not start on the bottom row and goals not on the top row: the screen no longer
// reads from the bottom up.
int OffRows(const LevelData& level) {
  int off = 0;
  for (const auto& c : level.characters) off += c.position.y > -3.9f;
  for (const auto& t : level.toilets) off += t.position.y < 3.0f;
  return off;
}

// How many ideas a level mixes: each kind of piece or rule in play counts once (a second wall is
// the same idea as the first; a door goal plays as a toilet), and so does each twist on a kind:
// round saws, slanted, hollow and round walls, two switches, two monsters, two cars, and walkers
// or goals off their usual rows.
int Ideas(const LevelData& level) {
  const auto& cs = level.characters;
  auto any = [](const auto& list, auto pred) { return std::any_of(list.begin(), list.end(), pred); };
  std::vector<LevelShape> shapes = level.blockers;
  shapes.insert(shapes.end(), level.traps.begin(), level.traps.end());
  const bool ideas[] = {
      level.toilets.size() > cs.size(),
      !level.blockers.empty(),
      cs.size() >= 2,
      !level.traps.empty(),
      !level.gold.empty(),
      !level.cars.empty(),
      any(level.toilets, [](const auto& t) { return t.type == 2; }),
      !level.switches.empty(),
      !level.monsters.empty(),
      any(level.traps, [](const LevelShape& s) { return s.kind == LevelShape::Kind::Circle; }),
      any(shapes, [](const LevelShape& s) { return s.rotation != 0; }),
      any(shapes, [](const LevelShape& s) { return s.kind == LevelShape::Kind::Polygon; }),
      any(level.blockers, [](const LevelShape& s) { return s.kind == LevelShape::Kind::Circle; }),
      level.switches.size() >= 2,
      level.monsters.size() >= 2,
      level.cars.size() >= 2,
      OffRows(level) > 0,
  };
  return int(std::count(std::begin(ideas), std::end(ideas), true));
}

LevelScore Drawing(const std::string& file, const LevelData& level) {
  LevelScore s;
  s.file = file;
  auto& f = s.features;
  const size_t n = level.characters.size();
  f["characters"] = double(n);
  f["goals"] = double(level.toilets.size());
  double detour = 0, hits = 0, crossings = 0;
  const std::vector<LevelShape> hazards = Hazards(level);
  for (const auto& c : level.characters) {
    const float straight = glm::distance(c.hint.front(), c.hint.back());
    detour += straight > 0 ? PolylineLength(c.hint) / straight - 1 : 0;
    // What the straight line to the same goal runs into.
    const glm::vec2 a = c.position, b = c.hint.back();
    std::vector<bool> hit(hazards.size() + level.blockers.size(), false);
    for (int k = 0; k <= 40; ++k) {
      const glm::vec2 p = glm::mix(a, b, float(k) / 40);
      for (size_t h = 0; h < hazards.size(); ++h) hit[h] = hit[h] || Overlaps(CharacterBox(p), hazards[h]);
      for (size_t h = 0; h < level.blockers.size(); ++h)
        hit[hazards.size() + h] = hit[hazards.size() + h] || Overlaps(LevelBox{p, {0.05f, 0.05f}}, level.blockers[h]);
    }
    hits += double(std::count(hit.begin(), hit.end(), true));
  }
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j) crossings += LinesCross(level.characters[i].hint, level.characters[j].hint);
  f["detour"] = detour;
  f["straight_hits"] = hits;
  f["crossings"] = crossings;
  int kinds = int(!level.blockers.empty()) + int(!level.traps.empty()) + int(!level.cars.empty()) +
              int(!level.switches.empty()) + int(!level.monsters.empty());
  f["hazard_kinds"] = kinds;
  f["pieces"] = double(level.blockers.size() + level.traps.size() + level.cars.size() + level.switches.size() +
                       level.monsters.size());
  f["gold"] = double(level.gold.size());
  f["ideas"] = double(Ideas(level));
  f["blockers"] = double(level.blockers.size());
  f["traps"] = double(level.traps.size());
  f["cars"] = double(level.cars.size());
  f["switches"] = double(level.switches.size());
  f["monsters"] = double(level.monsters.size());
  f["shared_goals"] = double(std::count_if(level.toilets.begin(), level.toilets.end(), [](const auto& t) { return t.type == 2; }));
  double turns = 0;
  for (const auto& c : level.characters) turns += double(c.hint.size() - 2);
  f["turns"] = turns;

  // Margins, from the solution as the check plays it.
  const LevelCheck::Watched watched = LevelCheck::Watch(file, level.Solution(), LevelCheck::Ending::Skipped);
  double timing = 0, graze = 0;
  if (watched.outcome == "won") {
    const auto& walks = watched.walks;
    auto at = [](const Line& w, long frame) { return w[size_t(std::clamp(frame, 0L, long(w.size()) - 1))]; };
    constexpr int kWindow = 60;
    for (size_t i = 0; i < walks.size(); ++i)
      for (size_t j = i + 1; j < walks.size(); ++j) {
        const long frames = long(std::max(walks[i].size(), walks[j].size()));
        int closest = kWindow + 1;
        for (int shift = 0; shift <= kWindow && closest > kWindow; ++shift)
          for (long fr = -shift; fr < frames + shift && closest > kWindow; fr += 2)
            if (Overlaps(CharacterBox(at(walks[i], fr)), CharacterBox(at(walks[j], fr + shift))) ||
                Overlaps(CharacterBox(at(walks[i], fr + shift)), CharacterBox(at(walks[j], fr))))
              closest = shift;
        if (closest <= kWindow) timing += double(kWindow + 1 - closest) / (kWindow + 1);
      }
    static constexpr float kRooms[] = {0.15f, 0.3f, 0.6f};
    for (const auto& hz : hazards)
      for (const Line& w : walks) {
        double closeness = 0;
        for (int r = 0; r < 3 && closeness == 0; ++r)
          for (size_t fr = 0; fr < w.size() && closeness == 0; fr += 2)
            if (Overlaps(CharacterBox(w[fr]), hz, kRooms[r])) closeness = double(3 - r) / 3;
        graze += closeness;
      }
  }
  f["timing"] = timing;
  f["graze"] = graze;

  // Forgiveness: the share of the solution's lines, shaken a little to a lot, that still win.
  std::mt19937 rng(0x5eed);
  int won = 0;
  for (int t = 0; t < LevelScore::kTrials; ++t) {
    LevelCheck::Lines lines = level.Solution();
    for (Line& l : lines) l = Jitter(l, rng, kShakes[t % std::size(kShakes)]);
    won += LevelCheck::Play(file, lines, LevelCheck::Ending::Skipped) == "won";
  }
  f["forgiveness"] = double(won) / LevelScore::kTrials;
  // A player who guesses: every character to a goal that takes it, straight or bent once.
  won = 0;
  std::uniform_real_distribution<float> ux(-3.4f, 3.4f), uy(-4.5f, 3.5f);
  for (int t = 0; t < LevelScore::kTrials; ++t) {
    LevelCheck::Lines lines;
    for (const auto& c : level.characters) {
      std::vector<glm::vec2> goals;
      for (const auto& g : level.toilets)
        if (g.type == 2 || g.type == c.type) goals.push_back(g.position);
      const glm::vec2 to = goals.empty() ? c.hint.back() : goals[rng() % goals.size()];
      Line l{c.position};
      if (rng() % 2) l.push_back({ux(rng), uy(rng)});
      l.push_back(to);
      lines.push_back(l);
    }
    won += LevelCheck::Play(file, lines, LevelCheck::Ending::Skipped) == "won";
  }
  f["guesses_won"] = double(won) / LevelScore::kTrials;
  double deviation = 0;
  int wrongs = 0;
  for (const auto& c : level.characters) {
    const glm::vec2 a = c.hint.front(), b = c.hint.back(), d = glm::normalize(b - a + glm::vec2(1e-6f));
    for (glm::vec2 p : c.hint) deviation = std::max(deviation, double(std::abs((p - a).x * d.y - (p - a).y * d.x)));
    wrongs += !c.wrong.empty();
  }
  f["deviation"] = deviation;
  f["wrong_lines"] = wrongs;

  // The steering law: steering a finger down a tunnel takes time in proportion to the integral of
  // ds / W, W the tunnel's width. W here is twice the room around the solution (to blockers for
  // the finger, to hazards for the walker's box; a shut door apart, as the solution meets it open),
  // capped where the play is as open as any.
  std::vector<LevelShape> walkerHazards;
  const size_t doorsFrom = level.traps.size() + level.cars.size(), doorsTo = doorsFrom + level.switches.size();
  for (size_t h = 0; h < hazards.size(); ++h)
    if (h < doorsFrom || h >= doorsTo) walkerHazards.push_back(hazards[h]);
  constexpr float kOpen = 1.5f, kStep = 0.1f;
  auto room = [&](glm::vec2 p) {
    auto clear = [&](float m) {
      for (const auto& b : level.blockers)
        if (Overlaps(LevelBox{p, {0, 0}}, b, m)) return false;
      for (const auto& h : walkerHazards)
        if (Overlaps(CharacterBox(p), h, m)) return false;
      return true;
    };
    if (clear(kOpen)) return kOpen;
    float lo = 0, hi = kOpen;
    for (int k = 0; k < 8; ++k) (clear((lo + hi) / 2) ? lo : hi) = (lo + hi) / 2;
    return lo;
  };
  double steering = 0, narrowest = kOpen;
  for (const auto& c : level.characters) {
    for (size_t i = 0; i + 1 < c.hint.size(); ++i) {
      const float len = glm::distance(c.hint[i], c.hint[i + 1]);
      const int steps = std::max(1, int(std::ceil(len / kStep)));
      for (int k = 0; k < steps; ++k) {
        const glm::vec2 p = glm::mix(c.hint[i], c.hint[i + 1], (float(k) + 0.5f) / float(steps));
        const float r = room(p);
        // Its own start and goal do not narrow a line's way.
        const bool nearEnds = glm::distance(p, c.hint.front()) < 0.5f || glm::distance(p, c.hint.back()) < 0.5f;
        if (!nearEnds) narrowest = std::min(narrowest, double(r));
        steering += double(len) / steps / (2 * double(r) + 0.1);
      }
    }
  }
  f["steering"] = steering;
  f["narrowest"] = narrowest;

  // Which straight lines lose, each drawn beside the others' solutions.
  int straightLose = 0;
  for (size_t i = 0; i < n; ++i) {
    LevelCheck::Lines lines = level.Solution();
    lines[i] = {level.characters[i].position, level.characters[i].hint.back()};
    straightLose += LevelCheck::Play(file, lines, LevelCheck::Ending::Skipped) != "won";
  }
  f["straight_lose"] = straightLose;

  // How soon after its switch opens it a walker reaches a door: each door adds e^(-wait / 1 s).
  double slack = 0;
  if (watched.outcome == "won")
    for (const auto& sw : level.switches) {
      long pressed = -1, reached = -1;
      for (const auto& w : watched.walks)
        for (size_t fr = 0; fr < w.size(); ++fr)
          if (Overlaps(CharacterBox(w[fr]), LevelBox{sw.position, sw.size * 0.5f})) {
            if (pressed < 0 || long(fr) < pressed) pressed = long(fr);
            break;
          }
      for (const auto& w : watched.walks)
        for (size_t fr = 0; fr < w.size(); ++fr)
          if (Overlaps(CharacterBox(w[fr]), sw.door)) {
            if (reached < 0 || long(fr) < reached) reached = long(fr);
            break;
          }
      if (pressed >= 0 && reached >= 0) slack += std::exp(-double(reached - pressed) / 60.0);
    }
  f["switch_tightness"] = slack;

  // The finger's own wobble: the whole of every solution bent smoothly (a few low waves along each
  // line, its ends held), as wide as still wins. The mean widest winning bend, in world units, is
  // how much room a real finger has; it errs in sweeps, not in dots.
  double fingerRoom = 0;
  if (watched.outcome == "won")
    for (int t = 0; t < kWobbles; ++t) {
      const auto waves = WobbleWaves(t);
      auto wins = [&](float amplitude) {
        LevelCheck::Lines lines = level.Solution();
        for (Line& l : lines) l = Wobble(l, waves, amplitude);
        return LevelCheck::Play(file, lines, LevelCheck::Ending::Skipped) == "won";
      };
      float lo = 0, hi = kWidestWobble;
      if (wins(hi)) {
        lo = hi;
      } else {
        for (int k = 0; k < kWobbleHalvings; ++k) ((wins((lo + hi) / 2)) ? lo : hi) = (lo + hi) / 2;
      }
      fingerRoom += double(lo) / kWobbles;
    }
  f["finger_room"] = fingerRoom;

  // How the ink reads: its length in screen heights, how much it turns (in half turns) and how
  // tight its way is on average (the steering index a unit of line).
  double ink = 0, turning = 0;
  for (const auto& c : level.characters) {
    ink += PolylineLength(c.hint);
    for (size_t i = 1; i + 1 < c.hint.size(); ++i) {
      const glm::vec2 u = c.hint[i] - c.hint[i - 1], v = c.hint[i + 1] - c.hint[i];
      if (glm::length(u) < 1e-4f || glm::length(v) < 1e-4f) continue;
      turning += std::acos(std::clamp(double(glm::dot(glm::normalize(u), glm::normalize(v))), -1.0, 1.0)) / M_PI;
    }
  }
  f["ink"] = ink / kScreenHeight;
  f["turning"] = turning;
  f["tightness"] = ink > 0 ? steering / ink : 0;
  // Pairs of walkers whose straight ways to their goals cross: goals shuffled across each other's path.
  double shuffled = 0;
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j)
      shuffled += LinesCross({level.characters[i].position, level.characters[i].hint.back()},
                             {level.characters[j].position, level.characters[j].hint.back()});
  f["goal_shuffle"] = shuffled;
  f["off_rows"] = double(OffRows(level));

  s.score = Weights::kIdea * f["ideas"] + Weights::kCoin * f["gold"] + Weights::kUnforgiving * (1 - fingerRoom) +
            Weights::kTiming * timing + Weights::kStraightLoses * straightLose;
  return s;
}

LevelScore Rope(const std::string& file, const RopeLevelData& level) {
  LevelScore s;
  s.file = file;
  auto& f = s.features;
  f["obstacles"] = double(level.obstacles.size());
  f["traps"] = double(level.traps.size());
  f["lasers"] = double(level.lasers.size());
  f["hp"] = double(level.hp);
  const float straight = glm::distance(level.hint.front(), level.hint.back());
  const double detour = straight > 0 ? PolylineLength(level.hint) / straight - 1 : 0;
  f["detour"] = detour;
  f["turns"] = double(level.hint.size() - 2);
  std::mt19937 rng(0x5eed);
  int won = 0;
  for (int t = 0; t < LevelScore::kTrials; ++t) won += RopeLevelCheck::Play(file, Jitter(level.hint, rng, 0.35f)) == "won";
  f["forgiveness"] = double(won) / LevelScore::kTrials;
  s.score = 0.5 * double(level.obstacles.size()) + 0.6 * double(level.traps.size()) + 0.8 * double(level.lasers.size()) +
            0.3 * double(level.hp > 1) + 1.0 * detour + 0.3 * double(level.hint.size() - 2) +
            3.0 * (1 - f["forgiveness"]);
  return s;
}

}  // namespace

LevelScore LevelScore::Of(const std::string& file) {
  LevelScore s;
  s.file = file;
  std::string message;
  const auto doc = LevelText::Read(file, message);
  if (!doc) {
    s.error = message;
    return s;
  }
  if (RopeLevelFile::IsRopeLevel(*doc)) {
    auto level = RopeLevelFile::Parse(*doc, file, message);
    if (!level || !RopeLevelLoader::RegisterLevelFile(file, file)) {
      s.error = message;
      return s;
    }
    return Rope(file, *level);
  }
  auto level = LevelFile::Parse(*doc, file, message);
  if (!level || !LevelLoader::RegisterLevelFile(file, file)) {
    s.error = message;
    return s;
  }
  return Drawing(file, *level);
}

std::vector<LevelScore> LevelScore::OfFolder(const std::string& dir) {
  std::vector<std::pair<long, std::string>> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string stem = entry.path().stem().string();
    if (entry.path().extension() != ".json" || stem.rfind("Level", 0) != 0 || stem.size() == 5 || stem.size() > 11 ||
        stem.find_first_not_of("0123456789", 5) != std::string::npos)
      continue;
    files.push_back({std::stol(stem.substr(5)), entry.path().string()});
  }
  std::sort(files.begin(), files.end());
  std::vector<LevelScore> out;
  for (const auto& [number, file] : files) out.push_back(Of(file));
  return out;
}

double LevelScore::RankCorrelation(const std::vector<LevelScore>& scores) {
  const size_t n = scores.size();
  if (n < 2) return 0;
  // Average ranks, so ties share theirs.
  std::vector<size_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return scores[a].score < scores[b].score; });
  std::vector<double> rank(n);
  for (size_t i = 0; i < n;) {
    size_t j = i;
    while (j + 1 < n && scores[order[j + 1]].score == scores[order[i]].score) ++j;
    for (size_t k = i; k <= j; ++k) rank[order[k]] = double(i + j) / 2 + 1;
    i = j + 1;
  }
  const double mean = double(n + 1) / 2;
  double sxy = 0, sxx = 0, syy = 0;
  for (size_t i = 0; i < n; ++i) {
    const double x = double(i + 1) - mean, y = rank[i] - mean;
    sxy += x * y;
    sxx += x * x;
    syy += y * y;
  }
  return sxx > 0 && syy > 0 ? sxy / std::sqrt(sxx * syy) : 0;
}

}  // namespace hh::game
