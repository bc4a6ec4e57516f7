// Writes one of the game's sounds or music tracks to a WAV file, so it can be heard outside the game.
//   render_sound NAME OUT.wav     NAME: an effect ("Coin") or a track ("Music1", "Musics/Music1")
//   render_sound --list
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/audio/audio_library.h"

namespace {

void Put(std::ofstream& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(char((v >> (8 * i)) & 0xff));
}

bool WriteWav(const std::string& file, const hh::AudioClip& clip) {
  std::ofstream out(file, std::ios::binary);
  if (!out) return false;
  const auto& pcm = clip.samples();
  const uint32_t rate = uint32_t(clip.frequency()), data = uint32_t(pcm.size() * 2);
  out.write("RIFF", 4);
  Put(out, 36 + data, 4);
  out.write("WAVEfmt ", 8);
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, 1, 2);  // mono
  Put(out, rate, 4);
  Put(out, rate * 2, 4);
  Put(out, 2, 2);
  Put(out, 16, 2);
  out.write("data", 4);
  Put(out, data, 4);
  for (float s : pcm) {
    const float c = s < -1 ? -1 : s > 1 ? 1 : s;
    Put(out, uint32_t(uint16_t(int16_t(c * 32767.0f))), 2);
  }
  return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string first = argc > 1 ? argv[1] : "";
  if (first == "--list") {
    for (const char* folder : {"Sounds", "Musics"})
      for (const auto& path : hh::AudioLibrary::List(folder)) std::printf("%s\n", path.c_str());
    return 0;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: render_sound NAME OUT.wav | render_sound --list\n");
    return 2;
  }
  hh::AudioClipPtr clip = hh::AudioLibrary::Load(first);
  if (!clip) clip = hh::AudioLibrary::Load("Sounds/" + first);
  if (!clip) clip = hh::AudioLibrary::Load("Musics/" + first);
  if (!clip) {
    std::fprintf(stderr, "render_sound: no sound or track named \"%s\" (try --list)\n", first.c_str());
    return 1;
  }
  if (!WriteWav(argv[2], *clip)) {
    std::fprintf(stderr, "render_sound: cannot write %s\n", argv[2]);
    return 1;
  }
  std::printf("%s: %.2f s\n", argv[2], clip->length());
  return 0;
}
