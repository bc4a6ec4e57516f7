#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "game/gameplay/draw/level_data.h"
#include "game/gameplay/rope/rope_level_data.h"

namespace hh::game {

// What the near-copy test compares: every piece as its kind and box, and the solution's paths
// sampled evenly. Two levels are near copies when they put the same kinds of pieces in nearly the
// same places and their solutions run nearly the same way (mirrored left for right included).
struct LevelSignature {
  struct Piece {
    int kind;
    glm::vec2 center, size;
  };
  std::vector<Piece> pieces;
  std::vector<glm::vec2> path;  // every solution line, 16 points each
};

LevelSignature Signature(const LevelData& level);
LevelSignature Signature(const RopeLevelData& level);
// The mean distance, in world units, from each piece to the nearest piece of its kind in the
// other level (3 when there is none) averaged with the same for the solutions' points, both
// ways, and the smaller of the level as it is and mirrored.
float SignatureDistance(const LevelSignature& a, const LevelSignature& b);

// Proposes levels from the pieces the level format has, finds each one's solution and wrong
// line by search, proves it with the level check, and keeps the ones that pass and are no near
// copy of a level already there. The same seed gives the same levels.
class LevelGenerator {
 public:
  enum class Kind { Drawing, Bonus, Pet, Rope };
  static std::optional<Kind> ParseKind(const std::string& name);
  static const char* Folder(Kind kind);

  struct Batch {
    std::vector<std::string> files;  // written, in the order they were kept
    long tried = 0;                  // candidates proposed
    double seconds = 0;
  };
  using Progress = std::function<void(const std::string& line)>;

  // Writes `count` levels into `outDir` as Level1.json, Level2.json, ... ; needs the game
  // registered (RegisterGame) and a scratch data folder. Gives up after `count` * kMaxTries
  // candidates and returns what it kept.
  static Batch Generate(Kind kind, int count, std::uint64_t seed, const std::string& outDir,
                        const Progress& progress = {});

  // Below this signature distance a candidate is a near copy and is dropped.
  static constexpr float kNearCopy = 0.6f;
  static constexpr int kMaxTries = 400;
};

// A level document as the shipped files are written: objects one field a line, points inline.
std::string LevelFileText(const nlohmann::json& doc);

}  // namespace hh::game
