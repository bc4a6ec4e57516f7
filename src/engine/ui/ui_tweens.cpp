/*
 * Builds tweens of interface values on DOFloat from a getter and a setter. Both hold a Handle and
 * test it, so once the component is gone they read 0 and write nothing. The pointer passed in must
 * not be null, as its object is asked for at once.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/scene/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace hh {

Tween& DOFade(Graphic* graphic, float to, float duration) {
  Handle<Graphic> h(graphic);
  return DOFloat(
      graphic->gameObject(), [h] { return h ? h->color.a : 0.0f; },
      [h](float v) {
        if (h) h->color.a = v;
      },
      to, duration);
}

Tween& DOFade(CanvasGroup* group, float to, float duration) {
  Handle<CanvasGroup> h(group);
  return DOFloat(
      group->gameObject(), [h] { return h ? h->alpha : 0.0f; },
      [h](float v) {
        if (h) h->alpha = v;
      },
      to, duration);
}

Tween& DOFillAmount(Image* image, float to, float duration) {
  Handle<Image> h(image);
  return DOFloat(
      image->gameObject(), [h] { return h ? h->fillAmount : 0.0f; },
      [h](float v) {
        if (h) h->fillAmount = v;
      },
      to, duration);
}

}  // namespace hh
