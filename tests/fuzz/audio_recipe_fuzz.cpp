#include <string>

#include "engine/audio/song.h"
#include "engine/audio/synth.h"
#include "engine/data/data_reader.h"
#include "fuzz/fuzz_targets.h"

namespace hh::fuzz {
namespace {
// Long sounds are fine for the game but would slow the fuzzer to a crawl.
constexpr float kLongestRender = 4;
}  // namespace

// A sound file read both ways the audio library reads its folder: as a music file, and as the
// effects file (a map of recipes); what reads is synthesised.
int AudioRecipe(const std::uint8_t* data, std::size_t size) {
  SetUp();
  const std::string text(reinterpret_cast<const char*>(data), size);
  DataReader reader("Audio", "fuzz.json", DataReader::Mode::EveryFault);
  reader.AllowComments();
  auto doc = reader.Parse(text);
  if (!doc) {
    CheckOneLine(reader.FirstMessage());
    return 0;
  }
  const DataNode root(reader, *doc);
  Song song;
  if (reader.Run([&] { song = Song::Parse(root, "fuzz"); }) && song.length() <= kLongestRender) song.Render();
  if (doc->is_object())
    for (auto it = doc->begin(); it != doc->end(); ++it) {
      EffectRecipe recipe;
      if (reader.Run([&] { recipe = Synth::ParseEffect(root[it.key()]); }) && recipe.length <= kLongestRender)
        Synth::RenderEffect(recipe);
    }
  for (const auto& fault : reader.faults()) CheckOneLine(reader.Message(fault));
  return 0;
}

}  // namespace hh::fuzz
