/*
 * Sends one change down two channels: the event carries the paused flag, the advert notice its
 * opposite, foreground.
 */
#include "platform/replay/app_state.h"

#include "engine/events/event_bus.h"
#include "engine/sdk/ad_network.h"

namespace hh::platform {

void AnnounceAppState(bool paused) {
  EventBus::Emit("ApplicationPause", paused);
  sdk::AdNotice n;
  n.kind = sdk::AdNotice::Kind::AppState;
  n.foreground = !paused;
  sdk::AdNetwork::Current().Post(n);
}

}  // namespace hh::platform
