#pragma once

namespace hh {
class Object;
}

namespace hh::game {

// Build index 0 "Loading": the start-up, which ends by showing the game view it holds.
// Build index 1 "Main": the game view alone; without the start-up it sends the app back to 0.
void RegisterScenes();

// The game view under `parent`: camera, canvas with its two layers and the permanent menus,
// the managers and the screen transition.
// The services bridge's object with the advert managers on it; it survives scene loads.
Object* BuildServices();
void BuildGameView(Object* parent);

}  // namespace hh::game
