#pragma once

#include "engine/tween/tween.h"

namespace hh {

class CanvasGroup;
class Graphic;
class Image;

// Tweens of interface values, owned by the component's object.
Tween& DOFade(Graphic* graphic, float to, float duration);
Tween& DOFade(CanvasGroup* group, float to, float duration);
Tween& DOFillAmount(Image* image, float to, float duration);

}  // namespace hh
