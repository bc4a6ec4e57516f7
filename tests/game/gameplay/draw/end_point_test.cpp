/*
 * Drives an EndPoint's highlight through engine frames and reads its size back from the hint
 * object's x scale, 0 when hidden and 1 when fully shown. The size changes as the engine runs, so
 * the checks on a finished grow or shrink follow a timed run.
 */
#include "game/gameplay/draw/end_point.h"

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/scene/object.h"

namespace hh::game {
namespace {

class EndPointTest : public testing::Test {
 protected:
  EndPointTest() {
    Object* goal = Object::Create("Goal");
    hint = goal->CreateChild("Highlight");
    end = goal->AddComponent<EndPoint>();
    end->hintObj = hint;
    // hintObj has to be set before this first frame; both tests then expect scale 0.
    engine.Step(1.0f / 60);
  }
  float scale() const { return hint->localScale().x; }

  Engine engine;
  Object* hint = nullptr;
  EndPoint* end = nullptr;
};

TEST_F(EndPointTest, ShowingTwiceGrowsOnce) {
  EXPECT_EQ(scale(), 0);
  end->ShowHint();
  engine.Run(0.1f);
  const float growing = scale();
  EXPECT_GT(growing, 0);
  end->ShowHint();  // must not start over from nothing
  EXPECT_EQ(scale(), growing);
  // With the 0.1 s above, the grow must be complete 0.3 s after the first call.
  engine.Run(0.2f);
  EXPECT_FLOAT_EQ(scale(), 1);
  end->HideHint();
  engine.Run(0.3f);
  EXPECT_FLOAT_EQ(scale(), 0);
}

TEST_F(EndPointTest, HidingWhatIsNotShownDoesNothing) {
  end->HideHint();
  EXPECT_EQ(scale(), 0);  // a hide would have jumped to one first
  engine.Run(0.3f);
  EXPECT_EQ(scale(), 0);
  EXPECT_FALSE(end->showHint);
}

}  // namespace
}  // namespace hh::game
