#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/draw_list.h"

namespace hh {

// Decides which parts of a frame can come from pictures kept from earlier frames.
//
// Most frames differ from the last one in a few places: characters walk in the middle of a
// still room, under a still interface. The commands before the first change are kept as a lower
// layer (an opaque image the frame starts from) and those after the last change as an upper layer
// (a transparent image laid over it); only the commands between are drawn again. A layer is keyed
// by the digests of the commands it holds, the transforms around it and the image's size, so it
// is redrawn exactly when its content, its scale or the screen changes.
//
// A layer boundary may only fall where nothing but transforms is open (an opacity group or a clip
// cannot be split across images), and a run becomes a layer only once it has been the same in two
// frames running, so a frame where everything moves costs no extra copying.
class LayerPlanner {
 public:
  struct Plan {
    size_t below = 0;          // commands [0, below) come from the lower layer...
    bool redrawBelow = false;  // ...drawn into it first when it changed
    size_t above = 0;          // commands [above, size) come from the upper layer
    bool redrawAbove = false;
  };

  // `variant` is anything else the pixels depend on (the drawing quality).
  Plan Next(const DrawList& list, glm::ivec2 size, uint32_t variant = 0);
  // Nothing kept is trusted again (the images were lost).
  void Forget();

  // The transforms open before command `index`, outermost first, for starting a run there.
  static std::vector<Affine2> OpenTransforms(const DrawList& list, size_t index);

 private:
  struct Scan {
    std::vector<uint8_t> cut;     // cut[i]: only transforms are open before command i
    std::vector<uint64_t> stack;  // the transforms open before command i
    std::vector<uint64_t> head;   // commands [0, i)
    std::vector<uint64_t> tail;   // commands [i, n)
  };
  static void Analyse(const DrawList& list, Scan& out);
  static size_t DrawingCommands(const DrawList& list, size_t first, size_t last);

  Scan scan_;
  std::vector<uint64_t> lastDigests_, lastStack_;
  std::vector<uint8_t> lastCut_;
  size_t belowCount_ = 0, aboveCount_ = 0;
  uint64_t belowKey_ = 0, aboveKey_ = 0;
  int belowGrowth_ = 0, aboveGrowth_ = 0;  // frames running a longer layer was on offer
};

}  // namespace hh
