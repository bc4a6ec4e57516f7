/*
 * Measures animated skeletons in three growing stages: posing alone, posing plus filling a draw
 * list, and both followed by rasterising. The same four rigs are built before each loop and
 * advanced by a sixtieth of a second per round, so the difference between two stages is roughly
 * the cost of the added work. The rigs keep their animation state from round to round, so
 * successive rounds draw successive poses.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/render/cairo_rasterizer.h"
#include "engine/skeleton/skeleton_player.h"
#include "game/art/art_setup.h"

namespace {

using namespace hh;

// Four bodies of a busy level, each playing its moving animation.
std::vector<std::unique_ptr<SkeletonPlayer>> FourRigs() {
  // Each benchmark calls this function, so the flag keeps the art from being registered more than
  // once in the process.
  static bool registered = false;
  if (!registered) {
    game::art::RegisterArt();
    registered = true;
  }
  std::vector<std::unique_ptr<SkeletonPlayer>> rigs;
  const std::tuple<const char*, const char*, const char*> made[] = {{"male", "skin3", "run"},
                                                                    {"female", "skin1", "run"},
                                                                    {"pet", "skin5", "idle"},
                                                                    {"monster", "orange", "walk"}};
  for (auto [rig, skin, anim] : made) {
    auto p = std::make_unique<SkeletonPlayer>();
    // The asset, skin and animation are set first, so that Initialize finds them in place.
    p->skeletonDataAsset = SkeletonDataAsset::Get(rig);
    p->initialSkinName = skin;
    p->startingAnimation = anim;
    p->Initialize(true);
    rigs.push_back(std::move(p));
  }
  return rigs;
}

// Scales by 60 and flips y, because rigs point up while the image's rows run down: with x = 100,
// the point (1, 2) lands on (160, 480). The rigs stand at 100, 210, 320 and 430, within the
// 540-pixel width.
void Draw(const std::vector<std::unique_ptr<SkeletonPlayer>>& rigs, DrawList& list) {
  float x = 100;
  for (auto& r : rigs) {
    r->DrawSkeleton(list, Affine2{60, 0, 0, -60, x, 600});
    x += 110;
  }
}

void BM_PoseFourRigs(benchmark::State& state) {
  auto rigs = FourRigs();
  for (auto _ : state)
    for (auto& r : rigs) r->Update(1.0f / 60);
}
BENCHMARK(BM_PoseFourRigs);

void BM_PoseAndDrawFourRigs(benchmark::State& state) {
  auto rigs = FourRigs();
  DrawList list;
  for (auto _ : state) {
    // Without this the list would grow by four rigs a round and each round would cost more than
    // the last.
    list.Clear();
    for (auto& r : rigs) r->Update(1.0f / 60);
    Draw(rigs, list);
    benchmark::DoNotOptimize(list.commands().data());
  }
}
BENCHMARK(BM_PoseAndDrawFourRigs);

// The same, rasterised into a 540x960 frame as the window does it.
void BM_PoseDrawAndRasteriseFourRigs(benchmark::State& state) {
  auto rigs = FourRigs();
  DrawList list;
  CairoRasterizer raster;
  raster.SetQuality(CairoRasterizer::Quality::Fast);
  for (auto _ : state) {
    list.Clear();
    for (auto& r : rigs) r->Update(1.0f / 60);
    Draw(rigs, list);
    benchmark::DoNotOptimize(raster.DrawToImage(list, 540, 960).data());
  }
}
BENCHMARK(BM_PoseDrawAndRasteriseFourRigs)->Unit(benchmark::kMillisecond);

}  // namespace
