#pragma once

namespace hh {

class DrawList;

// Draws every active screen canvas into `list`, whose root units are image pixels with y
// down, for a screen `screenHeight` pixels tall.
void DrawUserInterface(DrawList& list, float screenHeight);

}  // namespace hh
