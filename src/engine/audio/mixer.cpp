/*
 * Routes sounds to the installed mixer, or to a silent one when none is installed, and traces each
 * start before handing the clip to the implementation's Start.
 */
#include "engine/audio/mixer.h"

#include "engine/audio/null_mixer.h"
#include "engine/trace/trace.h"

namespace hh {
namespace {
Mixer* g_installed = nullptr;

Mixer& Silent() {
  static NullMixer mixer;
  return mixer;
}
}  // namespace

Mixer::Voice Mixer::Play(const AudioClipPtr& clip, float volume, bool loop, const std::string& channel) {
  // No clip gives voice 0 and no trace record.
  if (!clip) return 0;
  TraceSound(channel, "play", clip->name());
  return Start(clip, volume, loop);
}

Mixer& Mixer::Current() {
  return g_installed ? *g_installed : Silent();
}
void Mixer::Install(Mixer* mixer) {
  g_installed = mixer;
}

void TraceSound(const std::string& channel, const char* op, const std::string& name) {
  if (!trace::Enabled()) return;
  trace::Emit({{"type", "sound"}, {"channel", channel}, {"op", op}, {"name", name}});
}

}  // namespace hh
