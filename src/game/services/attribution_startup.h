#pragma once

#include <string>

#include "engine/scene/component.h"

namespace hh::game {

// Starts the attribution service when its component starts. Conversion and attribution
// answers only reach the log.
class AttributionStartup : public Component {
 public:
  std::string devkey = "hurryhome-desktop";
  std::string appID = "hurryhome";
  std::string host = "attribution.hurryhome.invalid";

  void Start() override;
  void onConversionDataSuccess(const std::string& conversionData);
  void onConversionDataFail(const std::string& error);
  void onAppOpenAttribution(const std::string& attributionData);
  void onAppOpenAttributionFailure(const std::string& error);
};

}  // namespace hh::game
