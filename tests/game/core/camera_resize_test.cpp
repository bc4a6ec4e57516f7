#include "game/core/camera_resize.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/run_state.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/core/canvas_adapter.h"

namespace hh::game {
namespace {

struct ScreenCase {
  const char* name;
  int width, height;
  float orthographicSize;  // from a scene size of 8
  float match;             // 0 keeps the reference width, 1 the reference height
  glm::vec2 canvasSize;
};

// Found by the test framework through the argument's type, so a failing case is printed as
// "1080x2340" instead of raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* os) {
  *os << c.width << "x" << c.height;
}

// The main camera with its fitter and a canvas with its adapter, as the main scene has them.
struct FitScene {
  Object* cam;
  Camera* camera;
  CameraResize* resize;
  CanvasScaler* scaler;
  Canvas* canvas;
};

FitScene BuildFitScene() {
  FitScene s{};
  s.cam = Object::Create("Main Camera");
  s.cam->SetTag("MainCamera");
  s.camera = s.cam->AddComponent<Camera>();
  s.camera->orthographicSize = 8;
  s.resize = s.cam->AddComponent<CameraResize>();
  s.resize->canDestroyOnLoad = true;
  Object* ui = Object::Create("Canvas");
  ui->SetActive(false);
  ui->AddComponent<RectTransform>();
  s.scaler = ui->AddComponent<CanvasScaler>();
  ui->AddComponent<CanvasAdapter>();
  s.canvas = ui->AddComponent<Canvas>();
  ui->SetActive(true);
  return s;
}

class ScreenFitTest : public ::testing::TestWithParam<ScreenCase> {
 protected:
  RunState run;
};

TEST_P(ScreenFitTest, CameraAndCanvasKeepTheLimitingSide) {
  const ScreenCase c = GetParam();
  Screen::SetSize(c.width, c.height);
  Engine engine;
  const auto [cam, camera, resize, scaler, canvas] = BuildFitScene();
  engine.Step(1.0f / 60);

  EXPECT_NEAR(camera->orthographicSize, c.orthographicSize, 1e-3f);
  EXPECT_NEAR(resize->orthor, c.orthographicSize, 1e-3f);
  EXPECT_EQ(scaler->matchWidthOrHeight, c.match);
  EXPECT_NEAR(canvas->canvasSize().x, c.canvasSize.x, 0.5f);
  EXPECT_NEAR(canvas->canvasSize().y, c.canvasSize.y, 0.5f);
  EXPECT_EQ(canvas->worldCamera, camera);

  // A level that zoomed and moved the camera gets the fitted framing back.
  cam->SetLocalPosition({3, -2, -4});
  camera->orthographicSize = 2.6f;
  resize->ResetOrthor();
  EXPECT_EQ(cam->localPosition(), glm::vec3(0, 0, -10));
  EXPECT_NEAR(camera->orthographicSize, c.orthographicSize, 1e-3f);
}

// A narrower screen needs a larger camera: for 1080x2340, 8 * 0.5625 / 0.4615 gives 9.75. A wider
// one keeps 8 and matches the height instead, so 1920x1080 is scaled by 1920 / 1080 to a canvas
// 3413.3 wide.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenFitTest,
    ::testing::Values(ScreenCase{"Reference9x16", 1080, 1920, 8, 0, {1080, 1920}},
                      ScreenCase{"Tall9x19_5", 1080, 2340, 8 * 0.5625f / (1080.0f / 2340), 0, {1080, 2340}},
                      ScreenCase{"Tablet3x4", 1536, 2048, 8, 1, {1440, 1920}},
                      ScreenCase{"Landscape", 1920, 1080, 8, 1, {3413.3f, 1920}},
                      ScreenCase{"HalfSizeReference", 540, 960, 8, 0, {1080, 1920}}),
    [](const auto& info) { return std::string(info.param.name); });

// A window resized across 9:16 fits again: the interface keeps the limiting side, and the camera
// its width, with the zoom a level has on kept in proportion.
TEST(ScreenFitTest, AResizedWindowFitsAgain) {
  RunState run;
  Screen::SetSize(540, 960);
  Engine engine;
  const FitScene scene = BuildFitScene();
  Camera* camera = scene.camera;
  CanvasScaler* scaler = scene.scaler;
  Canvas* canvas = scene.canvas;
  engine.Step(1.0f / 60);
  ASSERT_EQ(scaler->matchWidthOrHeight, 0);

  Screen::SetSize(750, 1000);  // a near-square window's 3:4 column
  engine.Step(1.0f / 60);
  EXPECT_EQ(scaler->matchWidthOrHeight, 1);
  EXPECT_NEAR(canvas->canvasSize().x, 1440, 0.5f);
  EXPECT_NEAR(canvas->canvasSize().y, 1920, 0.5f);
  EXPECT_NEAR(camera->orthographicSize, 8, 1e-3f);

  camera->orthographicSize = 4;  // a level zoomed in by half
  Screen::SetSize(540, 1170);    // then narrower than 9:16
  engine.Step(1.0f / 60);
  EXPECT_EQ(scaler->matchWidthOrHeight, 0);
  EXPECT_NEAR(camera->orthographicSize, 4 * 0.5625f / (540.0f / 1170), 1e-3f);
}

}  // namespace
}  // namespace hh::game
