/*
 * Falls back to the text on its own object.
 */
#include "game/core/debug_view.h"

#include "engine/ui/text.h"

namespace hh::game {

void DebugView::Awake() {
  if (!text) text = GetComponent<Text>();
}

}  // namespace hh::game
