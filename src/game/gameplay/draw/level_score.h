#pragma once

#include <map>
#include <string>
#include <vector>

namespace hh::game {

// How hard a level is, from what can be measured of it: its pieces, how far its solution strays
// from straight lines, what the straight lines run into, how close its walkers come to each
// other and to hazards, and how many slightly different lines still win (a Monte-Carlo
// estimate of how forgiving it is). Higher is harder; docs/levels.md says how to read it.
struct LevelScore {
  std::string file;
  std::string error;  // the file could not be scored; the rest is empty
  double score = 0;
  // The measured features by name, each as it enters the score.
  std::map<std::string, double> features;

  // Scores a drawing or rope level file; needs the game registered and a scratch data folder.
  static LevelScore Of(const std::string& file);
  // Every Level<N>.json of a folder, in the order of N.
  static std::vector<LevelScore> OfFolder(const std::string& dir);
  // Spearman's rank correlation of the scores with their order in the list (1 = same order).
  static double RankCorrelation(const std::vector<LevelScore>& scores);

  // Random lines tried per level for the forgiveness estimate.
  static constexpr int kTrials = 32;
};

}  // namespace hh::game
