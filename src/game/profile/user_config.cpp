/*
 * Keeps the player's progress, coins, settings, owned items and daily login count in memory and
 * mirrors them to PlayerPrefs. Init must run before the getters or unlocks are used: it reads the
 * owned lists, applies the one-time grants, then loads the scalar values. After that most getters
 * answer from memory, while setters change the field and its preference together. Best levels and
 * coins also flush the store at once. The reward and shop checks compare this state with the
 * installed catalogue, and the daily bonus check both tests and advances the login count.
 */
#include "game/profile/user_config.h"

#include <algorithm>
#include <ctime>
#include <memory>

#include "engine/base/log.h"
#include "engine/runtime/run_state.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/wall_clock.h"
#include "game/profile/int_list_preference.h"

namespace hh::game {
namespace {

// Preference keys.
constexpr const char* kBestLevel = "bestLevel";
// These strings are the stored names, so changing one makes existing installs fall back to the
// default for that value.
constexpr const char* kBestLevelRopeRescue = "bestLevelRopeRescue";
constexpr const char* kBestLevelBonus = "bestLevelBonus";
constexpr const char* kCoin = "coin";
constexpr const char* kRate = "rate";
constexpr const char* kMusic = "music";
constexpr const char* kSound = "sound";
constexpr const char* kVibrate = "vibrate";
constexpr const char* kDailyLogin = "dailyLogin";
constexpr const char* kTotalSpend = "totalSpend";
constexpr const char* kTotalEarn = "totalEarn";
constexpr const char* kAmountPlay = "amountPlay";
constexpr const char* kSkinMaleUsing = "skinMaleUsing";
constexpr const char* kSkinFemaleUsing = "skinFemaleUsing";
constexpr const char* kToiletUsing = "toiletUsing";
constexpr const char* kTypeSkinReward = "typeSkinReward";
constexpr const char* kIdSkinReward = "idSkinReward";
constexpr const char* kRetendDay = "retendDay";
constexpr const char* kDayPlayed = "dayPlayed";
constexpr const char* kLastTimeOpen = "lastTimeOpen";

// Keys of whole integer lists, read and written through GetIntList and SetIntList rather than as
// single values.
constexpr const char* kSkinMaleOwner = "SkinMaleOwner";
constexpr const char* kSkinFemaleOwner = "SkinFemaleOwner";
constexpr const char* kToiletOwner = "ToiletOwner";
constexpr const char* kDecorKiller = "DecorKiller";
constexpr const char* kDecorMusician = "DecorMusician";
constexpr const char* kDecorThriller = "DecorThriller";

// Flags of the one-time grants in Init: 0 means the step is still to run, 1 that it has been
// started.
constexpr const char* kIsFirstPlay = "IsFirstPlay";
constexpr const char* kIsFirstUpdate1 = "IsFirstUpdate1";
constexpr const char* kUpdateHideSkins = "UpdateHideSkins";

// "lastTimeOpen" is local time in this form.
constexpr const char* kTimeFormat = "%Y-%m-%d %H:%M:%S";

// The run's: a test fills it, then makes the engine, and the next run starts without it.
struct ConfigSlot {
  std::unique_ptr<UserConfig> instance;
};
// Hands out the pointer itself by reference, so Instance can fill it and ResetInstance can empty
// it.
std::unique_ptr<UserConfig>& Slot() {
  return RunState::Current().Local<ConfigSlot>().instance;
}

bool Contains(const std::vector<int>& list, int id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// `from` must be a different vector from `to`, as insert may not read from the range it is
// growing.
void Append(std::vector<int>& to, const std::vector<int>& from) {
  to.insert(to.end(), from.begin(), from.end());
}

// Only a stored 1 reads as true; any other stored number is false, whatever the default.
bool ReadBool(const char* key, bool defaultValue) {
  return PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void WriteBool(const char* key, bool value) {
  PlayerPrefs::SetInt(key, value ? 1 : 0);
}

// Local midnight that starts the day of `t`.
std::time_t StartOfDay(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  local.tm_hour = local.tm_min = local.tm_sec = 0;
  // Lets mktime work out daylight saving for midnight itself, which can differ from the setting at
  // `t` on a day the clocks change.
  local.tm_isdst = -1;
  return std::mktime(&local);
}

// Reads what FormatLocalTime wrote. Text that doesn't match the format, has characters left over
// or names a time mktime can't represent gives `fallback`.
std::time_t ParseLocalTime(const std::string& text, std::time_t fallback) {
  std::tm local{};
  const char* end = strptime(text.c_str(), kTimeFormat, &local);
  if (!end || *end != '\0') return fallback;
  local.tm_isdst = -1;
  std::time_t t = std::mktime(&local);
  return t == std::time_t(-1) ? fallback : t;
}

std::string FormatLocalTime(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  // A four-digit year makes 19 characters plus the terminator, so 32 leaves room.
  char buffer[32];
  std::strftime(buffer, sizeof buffer, kTimeFormat, &local);
  return buffer;
}

}  // namespace

UserConfig& UserConfig::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<UserConfig>();
  return *slot;
}

// References obtained from Instance earlier dangle after this, so callers must fetch the profile
// again.
void UserConfig::ResetInstance() {
  Slot().reset();
}

UserConfig::UserConfig() = default;

void UserConfig::Init() {
  // The owned lists come first: a grant stores its whole list, and granting into an empty
  // list would wipe what an older install already owns.
  Append(skinMaleOwner_, GetIntList(kSkinMaleOwner));
  Append(skinFemaleOwner_, GetIntList(kSkinFemaleOwner));
  Append(toiletOwner_, GetIntList(kToiletOwner));
  Append(decorRoomKiller_, GetIntList(kDecorKiller));
  Append(decorRoomMusician_, GetIntList(kDecorMusician));
  Append(decorRoomThriller_, GetIntList(kDecorThriller));

  // One-time grants, in this order; each flag is set before its step runs.
  if (PlayerPrefs::GetInt(kIsFirstPlay) == 0) {
    // Setting the flag first means an interrupted grant isn't repeated at the next start.
    PlayerPrefs::SetInt(kIsFirstPlay, 1);
    UnLockSkin(eTypeCharacter::Male, {0, 1, 2, 3, 4, 5});
    UnLockSkin(eTypeCharacter::Female, {0, 1, 2});
  }
  if (PlayerPrefs::GetInt(kIsFirstUpdate1) == 0) {
    PlayerPrefs::SetInt(kIsFirstUpdate1, 1);
    UnLockToilet(0);
  }
  // Grants the same ids as the first-play step, for installs whose first play is already marked.
  // Where both steps run on empty lists, the male list ends up with 12 entries and the female with
  // 6; lookups aren't affected by the repeats.
  if (PlayerPrefs::GetInt(kUpdateHideSkins) == 0) {
    PlayerPrefs::SetInt(kUpdateHideSkins, 1);
    UnLockSkin(eTypeCharacter::Male, {0, 1, 2, 3, 4, 5});
    UnLockSkin(eTypeCharacter::Female, {0, 1, 2});
  }

  // Levels count from 1, so a store without progress starts each mode at level 1.
  bestLevel_ = PlayerPrefs::GetInt(kBestLevel, 1);
  bestLevelRopeRescue_ = PlayerPrefs::GetInt(kBestLevelRopeRescue, 1);
  bestLevelBonus_ = PlayerPrefs::GetInt(kBestLevelBonus, 1);
  coin_ = PlayerPrefs::GetInt(kCoin, 0);
  dailyLogin_ = PlayerPrefs::GetInt(kDailyLogin, 0);
  rate_ = ReadBool(kRate, false);
  music_ = ReadBool(kMusic, true);
  sound_ = ReadBool(kSound, true);
  vibrate_ = ReadBool(kVibrate, true);
  amountPlay_ = PlayerPrefs::GetInt(kAmountPlay, 0);
  skinMaleUsing_ = PlayerPrefs::GetInt(kSkinMaleUsing, 0);
  toiletUsing_ = PlayerPrefs::GetInt(kToiletUsing, 0);
  skinFemaleUsing_ = PlayerPrefs::GetInt(kSkinFemaleUsing, 0);
  idSkinReward_ = PlayerPrefs::GetInt(kIdSkinReward, -1);
  typeSkinReward_ = PlayerPrefs::GetInt(kTypeSkinReward, -1);
  // The running totals are loaded too, so the coin counter adds to what earlier runs stored.
  totalSpend_ = PlayerPrefs::GetInt(kTotalSpend, 0);
  totalEarn_ = PlayerPrefs::GetInt(kTotalEarn, 0);

  // Must follow the loading of the best levels. KeepLevelsWithin can adjust these copies later,
  // once the level counts are known.
  curLevel_ = bestLevel_;
  curLevelRopeRescue_ = bestLevelRopeRescue_;
  curLevelBonus_ = bestLevelBonus_;
}

namespace {
// Brings one counter into range. With `last` 10, 0 becomes 1, 11 stays and 12 becomes 10. A `last`
// below 1 switches the upper check off, so the counter is only raised to 1 if needed.
void Within(int& counter, int last, const char* key) {
  const int wanted = counter;
  if (counter < 1) counter = 1;
  // One past the last is how a player who finished every level is stored; beyond that, a gap.
  if (last >= 1 && counter > last + 1) counter = last;
  // Warns only when the counter moved, naming both the stored value and the one used instead.
  if (counter != wanted)
    Debug::LogWarning("Profile: \"" + std::string(key) + "\" is " + std::to_string(wanted) +
                      (wanted < 1 ? ", no level" : ", past the last level") + "; playing level " +
                      std::to_string(counter));
}
}  // namespace

// Passes the current levels by reference, so only they change; the best-level keys serve just to
// name the counter in the warning.
void UserConfig::KeepLevelsWithin(int maxLevel, int maxLevelRopeRescue, int maxLevelBonus) {
  Within(curLevel_, maxLevel, kBestLevel);
  Within(curLevelRopeRescue_, maxLevelRopeRescue, kBestLevelRopeRescue);
  Within(curLevelBonus_, maxLevelBonus, kBestLevelBonus);
}

// Going back to an earlier level leaves the best alone. With a best of 7, setting 3 changes only
// the current level, while setting 8 also stores 8 as the best.
void UserConfig::SetCurLevel(int value) {
  curLevel_ = value;
  if (value > bestLevel_) SetBestLevel(value);
}

void UserConfig::SetCurLevelRopeRescue(int value) {
  curLevelRopeRescue_ = value;
  if (value > bestLevelRopeRescue_) SetBestLevelRopeRescue(value);
}

void UserConfig::SetCurLevelBonus(int value) {
  curLevelBonus_ = value;
  if (value > bestLevelBonus_) SetBestLevelBonus(value);
}

// Stores the value unconditionally, even a lower one; the comparison that keeps the best from
// falling is in SetCurLevel. The current level doesn't follow.
void UserConfig::SetBestLevel(int value) {
  bestLevel_ = value;
  PlayerPrefs::SetInt(kBestLevel, value);
  PlayerPrefs::Save();  // progress and coins survive a power cut, not only a crash
}

void UserConfig::SetBestLevelRopeRescue(int value) {
  bestLevelRopeRescue_ = value;
  PlayerPrefs::SetInt(kBestLevelRopeRescue, value);
  PlayerPrefs::Save();  // progress and coins survive a power cut, not only a crash
}

void UserConfig::SetBestLevelBonus(int value) {
  bestLevelBonus_ = value;
  PlayerPrefs::SetInt(kBestLevelBonus, value);
  PlayerPrefs::Save();  // progress and coins survive a power cut, not only a crash
}

// Takes the new balance, not a difference, and checks no range. The spend and earn totals have
// their own setters and aren't touched here.
void UserConfig::SetCoin(int value) {
  coin_ = value;
  PlayerPrefs::SetInt(kCoin, value);
  PlayerPrefs::Save();  // progress and coins survive a power cut, not only a crash
}

// Unlike the best levels and coins, this setter and those below it don't ask for a flush; they
// leave that to the store.
void UserConfig::SetRate(bool value) {
  rate_ = value;
  WriteBool(kRate, value);
}

void UserConfig::SetMusic(bool value) {
  music_ = value;
  WriteBool(kMusic, value);
}

void UserConfig::SetSound(bool value) {
  sound_ = value;
  WriteBool(kSound, value);
}

void UserConfig::SetVibrate(bool value) {
  vibrate_ = value;
  WriteBool(kVibrate, value);
}

void UserConfig::SetDailyLogin(int value) {
  dailyLogin_ = value;
  PlayerPrefs::SetInt(kDailyLogin, value);
}

void UserConfig::SetTotalSpend(int value) {
  totalSpend_ = value;
  PlayerPrefs::SetInt(kTotalSpend, value);
}

void UserConfig::SetTotalEarn(int value) {
  totalEarn_ = value;
  PlayerPrefs::SetInt(kTotalEarn, value);
}

void UserConfig::SetAmountPlay(int value) {
  amountPlay_ = value;
  PlayerPrefs::SetInt(kAmountPlay, value);
}

void UserConfig::SetSkinMaleUsing(int value) {
  skinMaleUsing_ = value;
  PlayerPrefs::SetInt(kSkinMaleUsing, value);
}

void UserConfig::SetSkinFemaleUsing(int value) {
  skinFemaleUsing_ = value;
  PlayerPrefs::SetInt(kSkinFemaleUsing, value);
}

void UserConfig::SetToiletUsing(int value) {
  toiletUsing_ = value;
  PlayerPrefs::SetInt(kToiletUsing, value);
}

void UserConfig::SetTypeSkinReward(int value) {
  typeSkinReward_ = value;
  PlayerPrefs::SetInt(kTypeSkinReward, value);
}

void UserConfig::SetIdSkinReward(int value) {
  idSkinReward_ = value;
  PlayerPrefs::SetInt(kIdSkinReward, value);
}

int UserConfig::RetendDay() const {
  return PlayerPrefs::GetInt(kRetendDay, 0);
}
void UserConfig::SetRetendDay(int value) {
  PlayerPrefs::SetInt(kRetendDay, value);
}
int UserConfig::DayPlayed() const {
  return PlayerPrefs::GetInt(kDayPlayed, 0);
}
void UserConfig::SetDayPlayed(int value) {
  PlayerPrefs::SetInt(kDayPlayed, value);
}

// Any type other than Male is looked up in the female list.
bool UserConfig::HasSkin(eTypeCharacter type, int id) const {
  return Contains(type == eTypeCharacter::Male ? skinMaleOwner_ : skinFemaleOwner_, id);
}

bool UserConfig::HasToilet(int id) const {
  return Contains(toiletOwner_, id);
}

// Appends without checking for ids already owned, then stores the whole list. Init must have
// loaded the list first, or the stored one would be replaced by these ids alone.
void UserConfig::UnLockSkin(eTypeCharacter type, const std::vector<int>& ids) {
  bool male = type == eTypeCharacter::Male;
  std::vector<int>& list = male ? skinMaleOwner_ : skinFemaleOwner_;
  Append(list, ids);
  SetIntList(male ? kSkinMaleOwner : kSkinFemaleOwner, list);
}

void UserConfig::UnLockToilet(int id) {
  toiletOwner_.push_back(id);
  SetIntList(kToiletOwner, toiletOwner_);
}

// The room numbers here must keep the order of kKeys in UnlockObjRoom, or a room's list would be
// saved under another room's key.
std::vector<int>* UserConfig::RoomList(int idRoom) {
  switch (idRoom) {
    case 0:
      return &decorRoomKiller_;
    case 1:
      return &decorRoomMusician_;
    case 2:
      return &decorRoomThriller_;
    default:
      return nullptr;
  }
}

const std::vector<int>* UserConfig::RoomList(int idRoom) const {
  // The cast only selects the non-const overload, which modifies nothing; the pointer goes back
  // out as const.
  return const_cast<UserConfig*>(this)->RoomList(idRoom);
}

bool UserConfig::HasUnlockObjRoom(int idRoom, int idDecor) const {
  const std::vector<int>* list = RoomList(idRoom);
  return list && Contains(*list, idDecor);
}

void UserConfig::UnlockObjRoom(int idRoom, int idDecor) {
  static constexpr const char* kKeys[] = {kDecorKiller, kDecorMusician, kDecorThriller};
  std::vector<int>* list = RoomList(idRoom);
  // An unknown room stops here, which also keeps idRoom within kKeys below.
  if (!list) return;
  list->push_back(idDecor);
  SetIntList(kKeys[idRoom], *list);
}

// Stops at the first catalogue skin of either type that isn't owned.
bool UserConfig::CanRewardSkin() const {
  if (!catalogue_) return false;
  for (eTypeCharacter type : {eTypeCharacter::Male, eTypeCharacter::Female}) {
    int count = catalogue_->SkinCount(type);
    for (int id = 0; id < count; ++id)
      if (!HasSkin(type, id)) return true;
  }
  return false;
}

bool UserConfig::CanRewardToilet() const {
  if (!catalogue_) return false;
  int unowned = 0;
  for (int id = 0, count = catalogue_->ToiletCount(); id < count; ++id)
    if (!HasToilet(id)) ++unowned;
  // Takes at least two unowned toilets: with 5 in the catalogue and 4 owned, one is left and the
  // answer is false.
  return unowned > 1;
}

bool UserConfig::CanBuyRoomObj(bool skipRewardAds) const {
  if (!catalogue_) return false;
  for (int room = 0, rooms = catalogue_->RoomCount(); room < rooms; ++room) {
    for (int obj = 0, objs = catalogue_->RoomObjCount(room); obj < objs; ++obj) {
      int price = catalogue_->RoomObjPrice(room, obj);
      // With skipRewardAds, entries priced 0 or less don't count. Without it such an entry passes
      // the next test even with no coins.
      if (skipRewardAds && price <= 0) continue;
      if (price <= coin_) return true;
    }
  }
  return false;
}

bool UserConfig::CanShowDailyBonus() {
  return CanShowDailyBonus(WallClock::Now());
}

// Not a pure query: a true answer also raises the login count, stores the time and reports the
// count, so a second call on the same day gives false.
bool UserConfig::CanShowDailyBonus(std::chrono::system_clock::time_point now) {
  std::time_t nowT = std::chrono::system_clock::to_time_t(now);
  if (dailyLogin_ == 0) {
    SetDailyLogin(1);
  } else {
    std::time_t last = ParseLocalTime(PlayerPrefs::GetString(kLastTimeOpen), nowT);
    // Measures from the last grant to today's midnight. After a grant on Monday at 10:00,
    // Tuesday's midnight is 14 hours later and gives false; Wednesday's is 38 hours later and
    // gives true.
    if (std::difftime(StartOfDay(nowT), last) < 24 * 60 * 60) return false;
    SetDailyLogin(dailyLogin_ + 1);
  }
  // Written only when the bonus is granted, so refused calls don't push the next one back.
  PlayerPrefs::SetString(kLastTimeOpen, FormatLocalTime(nowT));
  ReportDaysPlayed();
  return true;
}

// Sends the count as decimal text, and does nothing when no reporter is set.
void UserConfig::ReportDaysPlayed() {
  if (reportDaysPlayed_) reportDaysPlayed_(std::to_string(dailyLogin_));
}

}  // namespace hh::game
