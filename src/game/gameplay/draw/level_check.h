#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace hh {
class Engine;
}

namespace hh::game {

// What the tools need to play one level without the start-up and the menus.
class LevelCheck {
 public:
  using Lines = std::vector<std::vector<glm::vec2>>;

  // Makes what a level needs (camera, services stand-in, game manager) in the current engine and
  // loads the level at `path`: "Level/Level3" as the drawing mode at level 3, "LevelBonus/Level2"
  // as a bonus level, "LevelPet/Level1" in the pet mode; a path ending in ".json" is read from
  // disk and played as a drawing level. `loadProfile` first loads the player profile, the
  // start-up's job that this path skips; pass false when the profile is already loaded.
  // Returns "" or what went wrong.
  static std::string PlayLevel(const std::string& path, bool loadProfile = true);

  // The solution of the level being played, one world polyline per character; nullopt without one.
  static std::optional<Lines> CurrentLevelSolution();

  // Draws `line` with the first finger, one move a frame at a brisk 12 units a second, through
  // the input the game reads, and lifts the finger at its end.
  static void Drag(Engine& engine, const std::vector<glm::vec2>& line);

  // Plays the level at `path` in a fresh engine with `lines` drawn the way a brisk finger would,
  // then lets it walk. "won", "lost" or why it never started walking.
  // `Ending::Skipped` stops as soon as the level is decided, for tools that only want the outcome
  // (the end sequence is most of a short play's frames).
  enum class Ending { Played, Skipped };
  static std::string Play(const std::string& path, const Lines& lines, Ending ending = Ending::Played);
  // The same, and where every character stood on each frame of the walk (file order).
  struct Watched {
    std::string outcome;
    std::vector<std::vector<glm::vec2>> walks;
  };
  static Watched Watch(const std::string& path, const Lines& lines, Ending ending = Ending::Played);

  // Every registered level: its solution must win with room to spare, each of its wrong lines
  // must not, and its pieces must sit where a player can use them. Each finding names its level
  // and the fault. Preferences and saves go to a scratch folder, never the player's.
  static std::vector<std::string> CheckLevels();
  static std::vector<std::string> CheckLevel(const std::string& path);
  // A level file from anywhere, drawing or rope, checked as a shipped one is; empty when it passes.
  static std::vector<std::string> CheckLevelFile(const std::string& file);

  // Points preferences and saves at a fresh scratch folder while it lives, never the player's.
  class ScratchData {
   public:
    ScratchData();
    ~ScratchData();
    ScratchData(const ScratchData&) = delete;
    ScratchData& operator=(const ScratchData&) = delete;

   private:
    std::string dir_;
  };
};

}  // namespace hh::game
