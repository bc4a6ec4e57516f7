// The engine's own cost per frame: a busy scene of plain components, and a screenful of tweens.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/input/input.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"

namespace {

using namespace hh;

// Each frame nudges its object, as a character or a monster would.
struct Drifter : Component {
  float speed = 0.01f;
  void Update() override {
    glm::vec3 p = gameObject()->localPosition();
    p.x += speed;
    gameObject()->SetLocalPosition(p);
  }
};

// 2,000 objects in 20 groups of 100, one updating component each. Target: under 0.5 ms a frame.
void BM_FrameStepTwoThousandObjects(benchmark::State& state) {
  Engine engine;
  for (int g = 0; g < 20; ++g) {
    Object* group = Object::Create("group");
    for (int i = 0; i < 100; ++i) Object::Create("piece", group)->AddComponent<Drifter>();
  }
  engine.Step(1.0f / 60);  // the Starts
  for (auto _ : state) engine.Step(1.0f / 60);
  state.counters["objects"] = double(engine.world().objectCount());
}
BENCHMARK(BM_FrameStepTwoThousandObjects)->Unit(benchmark::kMicrosecond);

// 1,000 running tweens of every kind, advanced by one frame. Target: under 0.1 ms.
void BM_ThousandTweensOneFrame(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < 1000; ++i) {
    Object* o = Object::Create("piece");
    switch (i % 4) {
      case 0:
        DOMove(o, {5, 5, 0}, 1e6f).SetEase(Ease::OutBack);
        break;
      case 1:
        DOScale(o, 2.0f, 1e6f).SetLoops(-1, LoopType::Yoyo);
        break;
      case 2:
        DOLocalMove(o, {1, 2, 0}, 1e6f).OnUpdate([] {});
        break;
      case 3:
        DOPath(o, {{1, 0, 0}, {1, 1, 0}, {2, 1, 0}, {2, 2, 0}}, 1e6f).OnWaypointChange([](int) {});
        break;
    }
  }
  TweenSystem* tweens = engine.system<TweenSystem>();
  tweens->Update(1.0f / 60, 1.0f / 60);  // every tween has started
  for (auto _ : state) tweens->Update(1.0f / 60, 1.0f / 60);
  state.counters["tweens"] = double(tweens->count());
}
BENCHMARK(BM_ThousandTweensOneFrame)->Unit(benchmark::kMicrosecond);

// What every component may read each frame: the clock and the pointer, 1,000 times each, each
// read from memory afresh (they come through the run's one pointer).
void BM_ClockAndPointerReads(benchmark::State& state) {
  Engine engine;
  engine.Step(1.0f / 60);
  float sum = 0;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      benchmark::ClobberMemory();
      sum += Time::deltaTime() + float(Input::touchCount());
      if (Input::GetMouseButton(0)) sum += Input::mousePosition().x;
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ClockAndPointerReads)->Unit(benchmark::kMicrosecond);

}  // namespace
