/*
 * Sets the main camera's orthographic size from the screen aspect at start and again when the
 * aspect changes, each time from the scene's own size.
 */
#include "game/core/camera_resize.h"

#include "engine/input/screen.h"
#include "engine/render/camera.h"

namespace hh::game {

float CameraResize::FitSize(float sceneSize, float aspect) {
  if (aspect > 0 && aspect < kReferenceAspect) return sceneSize / (aspect / kReferenceAspect);
  return sceneSize;
}

void CameraResize::Start() {
  Camera* cam = Camera::main();
  if (!cam) {
    orthor = 0;
    return;
  }
  sceneSize_ = cam->orthographicSize;
  aspect_ = Screen::aspect();
  orthor = FitSize(sceneSize_, aspect_);
  cam->orthographicSize = orthor;
}

void CameraResize::Update() {
  if (Screen::aspect() == aspect_ || orthor <= 0) return;
  aspect_ = Screen::aspect();
  Camera* cam = Camera::main();
  if (!cam) return;
  const float fitted = FitSize(sceneSize_, aspect_);
  // The ratio of new fit to old keeps the level's zoom: with orthor 5 and the camera at 4, a new
  // fit of 10 gives 8.
  cam->orthographicSize *= fitted / orthor;
  orthor = fitted;
}

void CameraResize::ResetOrthor() {
  gameObject()->SetLocalPosition({0, 0, -10});
  if (Camera* cam = Camera::main(); cam && orthor > 0) cam->orthographicSize = orthor;
}

}  // namespace hh::game
