#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/singleton.h"
#include "engine/sdk/remote_config_service.h"

namespace hh::game {

struct LevelConfig {
  // Nested, because the drawing level's LevelData shares the namespace: two classes of one name
  // are one class to the linker, and the wrong one's copy was called.
  struct LevelData {
    int level = 0;
    int prefab = 0;
  };
  std::vector<LevelData> levels;
};

// The tuning values of the remote configuration service, copied into the preference store,
// where they outlive the run and the bridge reads them with the defaults below. A value that is
// missing, of the wrong kind or out of range is refused with one log line; the stored value, or
// the default, stays in force.
class RemoteConfig : public Singleton<RemoteConfig> {
 public:
  static constexpr int kLevelShowAdsDefault = 3;
  static constexpr float kTimeShowAdsDefault = 15;
  static constexpr int kMaxLevelShowAds = 100000;
  static constexpr int kMaxTimeShowAds = 86400;

  // The level table shipped with the game, for a first start without a fetch.
  std::string levelDatas = R"({"levels":[]})";
  LevelConfig levelConfig;

  static int LevelShowAds();
  static void SetLevelShowAds(int value);
  static float TimeShowAds();
  static void SetTimeShowAds(float value);
  static bool CheckInternet();
  static void SetCheckInternet(bool value);
  std::string LevelDatas() const;
  static void SetLevelDatas(const std::string& value);

  void FetchDataAsync();
  void FetchComplete(sdk::RemoteConfigService::TaskState state);
  void GetData();
  void LoadLevelData();

  // The level table in a text; nullopt with `why` set when it is not one.
  static std::optional<LevelConfig> ParseLevelConfig(const std::string& text, const std::string& source,
                                                     std::string* why);
};

}  // namespace hh::game
