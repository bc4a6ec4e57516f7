#pragma once

#include <string>

namespace hh::game {

// The game's own features a house advert shows, and where its "Play it!" leads.
namespace feature_links {

enum class Feature { RopeRescue, Skins, Rooms, Pets, Bonus };

struct Access {
  bool open = false;  // the player can be taken there now
  std::string why;    // when not open, what to tell them ("Opens at level 15")
};

// Whether the player can go to `feature` now, and if not, why.
Access Check(Feature feature);
// Leaves whatever is on screen (a level, a result card, an offer) in a screen transition and
// opens the feature: its first level, the skin shop, the rooms. Does nothing and returns false
// when it is not open.
bool GoTo(Feature feature);

}  // namespace feature_links
}  // namespace hh::game
