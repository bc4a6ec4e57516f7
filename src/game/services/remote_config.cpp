/*
 * Fetches remote settings, checks them and keeps the accepted ones in PlayerPrefs, where the
 * getters read them. FetchDataAsync leads to FetchComplete, which activates a successful fetch and
 * has GetData copy its values. A value that is missing or refused leaves the stored one in force.
 * The level table is stored as text; levelConfig changes only when LoadLevelData parses it, so a
 * fetch alone does not alter the levels in use.
 */
#include "game/services/remote_config.h"

#include <ctime>

#include "engine/base/log.h"
#include "engine/data/data_reader.h"
#include "engine/storage/player_prefs.h"

namespace hh::game {
namespace {

using Service = sdk::RemoteConfigService;
using nlohmann::json;

const char* kTag = "Remote config";

std::string Seconds(float s) {
  char text[32];
  // %g drops trailing zeros, so the log shows 30 or 2.5 where std::to_string would give 30.000000.
  std::snprintf(text, sizeof text, "%g", double(s));
  return text;
}

std::string LocalTime(std::chrono::system_clock::time_point t) {
  const std::time_t time = std::chrono::system_clock::to_time_t(t);
  std::tm local{};
  localtime_r(&time, &local);
  // A date with a four-digit year takes 19 characters and the terminator, so 32 is enough.
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

}  // namespace

int RemoteConfig::LevelShowAds() {
  return PlayerPrefs::GetInt("LevelShowAds", kLevelShowAdsDefault);
}
void RemoteConfig::SetLevelShowAds(int value) {
  PlayerPrefs::SetInt("LevelShowAds", value);
}
float RemoteConfig::TimeShowAds() {
  return PlayerPrefs::GetFloat("TimeShowAds", kTimeShowAdsDefault);
}
void RemoteConfig::SetTimeShowAds(float value) {
  PlayerPrefs::SetFloat("TimeShowAds", value);
}
bool RemoteConfig::CheckInternet() {
  // A missing key counts as true, so the check is on until a fetched value turns it off.
  return PlayerPrefs::GetInt("check_internet", 1) != 0;
}
void RemoteConfig::SetCheckInternet(bool value) {
  PlayerPrefs::SetInt("check_internet", value ? 1 : 0);
}
std::string RemoteConfig::LevelDatas() const {
  // Until a table has been stored, this returns the shipped one held in levelDatas.
  return PlayerPrefs::GetString("LevelDatas", levelDatas);
}
void RemoteConfig::SetLevelDatas(const std::string& value) {
  PlayerPrefs::SetString("LevelDatas", value);
}

void RemoteConfig::FetchDataAsync() {
  Debug::Log("Fetching data...");
  // The fetch can outlive the component, so the callback goes through a handle and drops the
  // result when it is gone.
  Handle<RemoteConfig> self = this;
  Service::Current().FetchAsync(std::chrono::seconds(0), [self](Service::TaskState state) {
    if (RemoteConfig* config = self.get()) config->FetchComplete(state);
  });
}

void RemoteConfig::FetchComplete(Service::TaskState state) {
  // The task state only chooses the log line; what happens to the values is decided by
  // lastFetchStatus below.
  if (state == Service::TaskState::Canceled)
    Debug::Log("Fetch canceled.");
  else if (state == Service::TaskState::Faulted)
    Debug::Log("Fetch encountered an error.");
  else
    Debug::Log("Fetch completed successfully!");
  Service& service = Service::Current();
  const Service::FetchInfo& info = service.Info();
  Debug::Log(std::string("Last fetch status: ") + Service::StatusName(info.lastFetchStatus));
  switch (info.lastFetchStatus) {
    case Service::FetchStatus::Success:
      // Activation is immediate here, so the copy always sees this fetch's values.
      service.Activate();
      GetData();
      break;
    case Service::FetchStatus::Failure:
      if (info.lastFetchFailureReason == Service::FailureReason::Throttled)
        Debug::Log("Fetch throttled until " + LocalTime(info.throttledEndTime));
      else if (info.lastFetchFailureReason == Service::FailureReason::Error)
        Debug::Log("Fetch failed for unknown reason");
      break;
    case Service::FetchStatus::Pending:
      Debug::Log("Latest Fetch call still pending.");
      break;
  }
}

void RemoteConfig::GetData() {
  // The reader collects faults instead of stopping at the first, so one bad value does not keep
  // the others from being copied.
  DataReader reader(kTag, "fetched values", DataReader::Mode::EveryFault);
  json doc = json::object();
  for (const char* key : {"level_show_ads", "time_show_ads", "check_internet", "levels"})
    if (std::optional<json> v = Service::Current().GetValue(key)) doc[key] = std::move(*v);
  const DataNode root(reader, doc);
  // A value is copied only when it reads without a fault; a refused one leaves the stored one.
  auto accepted = [&](const std::string& keeps) {
    // The fault count is taken when accepted is called, so that call must come before the read it
    // judges. If the level read adds the first fault, the time check starts from a count of 1; a
    // clean time read leaves it at 1 and the value is accepted.
    return [&reader, keeps, before = reader.faults().size()] {
      if (reader.faults().size() == before) return true;
      Debug::LogWarning(reader.Message(reader.faults()[before]) + "; " + keeps + " stays");
      return false;
    };
  };

  auto levelOk = accepted("LevelShowAds " + std::to_string(LevelShowAds()));
  // A key the service did not supply is absent from doc, so Need records a fault and the stored
  // value stays.
  const long long level = root.Need("level_show_ads").Int(0, kMaxLevelShowAds);
  if (levelOk()) {
    SetLevelShowAds(int(level));
    Debug::Log("LevelShowAds: " + std::to_string(LevelShowAds()));
  }
  auto timeOk = accepted("TimeShowAds " + Seconds(TimeShowAds()));
  const long long time = root.Need("time_show_ads").Int(0, kMaxTimeShowAds);
  if (timeOk()) SetTimeShowAds(float(time));
  auto internetOk = accepted(std::string("CheckInternet ") + (CheckInternet() ? "true" : "false"));
  const bool internet = root.Need("check_internet").Bool();
  if (internetOk()) SetCheckInternet(internet);
  auto levelsOk = accepted("the stored level table");
  const std::string levels = root.Need("levels").String();
  if (levelsOk()) {
    std::string why;
    // The text is parsed here only as a test and the result is dropped. Storing it unparsed would
    // let a broken table replace a good one until LoadLevelData falls back to the shipped table.
    if (ParseLevelConfig(levels, "fetched levels", &why))
      SetLevelDatas(levels);
    else
      Debug::LogWarning(why + "; the stored level table stays");
  }
}

void RemoteConfig::LoadLevelData() {
  std::string why;
  if (std::optional<LevelConfig> parsed = ParseLevelConfig(LevelDatas(), "stored levels", &why)) {
    levelConfig = std::move(*parsed);
    return;
  }
  Debug::LogWarning(why + "; the shipped level table is used");
  // If even the shipped table does not parse, the config ends up empty, so code that reads
  // levelConfig must cope with having no levels.
  levelConfig = ParseLevelConfig(levelDatas, "shipped levels", &why).value_or(LevelConfig{});
}

// Returns the whole table or nothing: one faulty entry rejects it all. The text
// {"levels":[{"level":3,"prefab":12}]} gives one entry of 3 and 12, while a level of 0 falls
// outside the range and fails. The reason is written to why only on failure, so the pointer must
// not be null.
std::optional<LevelConfig> RemoteConfig::ParseLevelConfig(const std::string& text, const std::string& source,
                                                          std::string* why) {
  DataReader reader(kTag, source);
  std::optional<json> doc = reader.Parse(text);
  LevelConfig config;
  if (doc && reader.Run([&] {
        const DataNode root(reader, *doc);
        root.IsObject();
        root.Keys({"levels"});
        const DataNode levels = root.Need("levels");
        levels.IsArray();
        for (size_t i = 0; i < levels.size(); ++i) {
          const DataNode e = levels[i];
          e.IsObject();
          e.Keys({"level", "prefab"});
          config.levels.push_back(
              {int(e.Need("level").Int(1, 100000)), int(e.Need("prefab").Int(1, 100000))});
        }
      }))
    return config;
  *why = reader.FirstMessage();
  return std::nullopt;
}

}  // namespace hh::game
