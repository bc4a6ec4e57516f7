#pragma once

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace hh {
class Canvas;
class CanvasScaler;
}  // namespace hh

namespace hh::game {

// Makes the interface match the screen's limiting side: height on screens wider than 9:16,
// width on narrower ones, so nothing of the reference layout falls off the screen.
class CanvasAdapter : public Component {
 public:
  Handle<CanvasScaler> canvasScaler;
  Handle<Canvas> canvas;
  float scaler = 0;  // not read
  float width = 0, height = 0;

  // The scaler's match value for a screen of that size.
  static float MatchFor(float width, float height);

  void Awake() override;
  void Start() override;
  // A resized window may cross 9:16: the match follows, and the canvas refits on its own.
  void Update() override;
};

}  // namespace hh::game
