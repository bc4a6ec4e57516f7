/*
 * Passes the component's public host, key and app id fields to the attribution service when it
 * starts. They are read at that moment, so a later change to a field does not reach the service.
 */
#include "game/services/attribution_startup.h"

#include "engine/base/log.h"
#include "engine/sdk/attribution.h"

namespace hh::game {

void AttributionStartup::Start() {
  sdk::Attribution& attribution = sdk::Attribution::Current();
  // Host and ids go in before the service's own Start, so it begins already configured.
  attribution.SetHost("", host);
  attribution.Init(devkey, appID);
  attribution.Start();
}

void AttributionStartup::onConversionDataSuccess(const std::string& conversionData) {
  Debug::Log("onConversionDataSuccess " + conversionData);
}
void AttributionStartup::onConversionDataFail(const std::string& error) {
  Debug::Log("onConversionDataFail " + error);
}
void AttributionStartup::onAppOpenAttribution(const std::string& attributionData) {
  Debug::Log("onAppOpenAttribution " + attributionData);
}
void AttributionStartup::onAppOpenAttributionFailure(const std::string& error) {
  Debug::Log("onAppOpenAttributionFailure " + error);
}

}  // namespace hh::game
