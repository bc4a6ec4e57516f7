#include <benchmark/benchmark.h>

#include "engine/audio/audio_library.h"
#include "engine/audio/software_mixer.h"

namespace {

// Everything the game's audio costs before the first frame, every clip made. Must stay under 100 ms.
void BM_AudioStartupEverythingMade(benchmark::State& state) {
  for (auto _ : state) {
    hh::AudioLibrary::LoadRecipes();
    hh::AudioLibrary::Preload();
  }
  state.SetLabel("target < 100 ms");
}
BENCHMARK(BM_AudioStartupEverythingMade)->Unit(benchmark::kMillisecond);

// What start-up pays when clips are made on first use.
void BM_AudioStartupRecipesOnly(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(hh::AudioLibrary::LoadRecipes());
}
BENCHMARK(BM_AudioStartupRecipesOnly)->Unit(benchmark::kMillisecond);

void BM_RenderTrack(benchmark::State& state) {
  for (auto _ : state) {
    hh::AudioLibrary::LoadRecipes();
    benchmark::DoNotOptimize(hh::AudioLibrary::Load("Musics/Music1")->samples().data());
  }
}
BENCHMARK(BM_RenderTrack)->Unit(benchmark::kMillisecond);

// One device callback's worth with music, a medium loop and a handful of effects.
void BM_MixDeviceBlock(benchmark::State& state) {
  hh::AudioLibrary::LoadRecipes();
  hh::SoftwareMixer mixer;
  mixer.Play(hh::AudioLibrary::Load("Musics/Music1"), 0.5f, true, "music");
  mixer.Play(hh::AudioLibrary::Load("Sounds/Walk1"), 1, true, "medium");
  for (const char* name : {"Sounds/Coin", "Sounds/Star3", "Sounds/Win", "Sounds/Button", "Sounds/Hint"})
    mixer.Play(hh::AudioLibrary::Load(name), 1, true, "effect");
  std::vector<float> out(2048);
  for (auto _ : state) {
    mixer.Mix(out.data(), 1024, 2);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_MixDeviceBlock)->Unit(benchmark::kMicrosecond);

}  // namespace
