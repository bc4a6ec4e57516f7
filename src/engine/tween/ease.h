#pragma once

namespace hh {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InBack, OutBack, InOutSine, OutBounce };

// Pure functions of t in [0, 1]: 0 maps to 0 and 1 to 1; the back eases overshoot between.
float Evaluate(Ease ease, float t);

}  // namespace hh
