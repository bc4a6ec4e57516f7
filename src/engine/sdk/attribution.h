#pragma once

#include <map>
#include <string>
#include <string_view>

namespace hh::sdk {

// One advert impression's revenue, as the attribution service's ad-revenue module takes it.
struct AdRevenue {
  std::string monetizationNetwork;
  std::string mediationNetwork;
  double revenue = 0;
  std::string currency;
  std::map<std::string, std::string> extra;
};

// The attribution service: where installs came from, in-app events and advert revenue. The
// public calls write "attribution" trace records and hand over to the implementation; the
// default one keeps nothing.
class Attribution {
 public:
  // The service's name for a mediation network that reports through it.
  static constexpr const char* kMediationIronSource = "ironsource";

  virtual ~Attribution() = default;

  void SetHost(std::string_view prefix, std::string_view host);
  void Init(std::string_view devKey, std::string_view appId);
  void Start();
  void LogEvent(std::string_view name, const std::map<std::string, std::string>& values = {});
  void StartAdRevenue();
  void LogAdRevenue(const AdRevenue& revenue);

  static Attribution& Current();
  // nullptr goes back to the default. The caller keeps ownership.
  static void Install(Attribution* attribution);

 protected:
  virtual void DoStart() {}
  virtual void DoLogEvent(std::string_view /*name*/, const std::map<std::string, std::string>& /*values*/) {}
  virtual void DoLogAdRevenue(const AdRevenue& /*revenue*/) {}
};

}  // namespace hh::sdk
