#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "game/profile/e_type_character.h"
#include "game/profile/profile_catalogue.h"

namespace hh::game {

// The player's profile. Every persistent property writes its preference the moment it is set;
// reads come from the copy Init loaded, so menus may read them every frame.
// Getters carry the property's name (Coin()), setters add Set (SetCoin(v)).
class UserConfig {
 public:
  // The run's profile, created on first use.
  static UserConfig& Instance();
  // Forgets the run's profile; the next Instance() is a fresh one that needs Init again.
  // For tests and for a switch of the data folder.
  static void ResetInstance();

  UserConfig();

  // Loads everything from the preference store. Run once per profile: the owned lists are
  // appended to, not replaced.
  void Init();

  // Level to load next in each mode. Never stored: a start resumes at the best level. Raising
  // one above its best level raises the best level too.
  int CurLevel() const { return curLevel_; }
  void SetCurLevel(int value);
  int CurLevelRopeRescue() const { return curLevelRopeRescue_; }
  void SetCurLevelRopeRescue(int value);
  int CurLevelBonus() const { return curLevelBonus_; }
  void SetCurLevelBonus(int value);

  // Once the levels are counted: a counter below 1 or past a mode's last level (a level file
  // gone, a hand-edited store) resumes at the nearest level there is; one past the last stays,
  // as it means every level is done. The best levels stay as
  // stored, so nothing earned is forgotten if the files come back.
  void KeepLevelsWithin(int maxLevel, int maxLevelRopeRescue, int maxLevelBonus);

  int BestLevel() const { return bestLevel_; }
  void SetBestLevel(int value);
  int BestLevelRopeRescue() const { return bestLevelRopeRescue_; }
  void SetBestLevelRopeRescue(int value);
  int BestLevelBonus() const { return bestLevelBonus_; }
  void SetBestLevelBonus(int value);

  int Coin() const { return coin_; }
  void SetCoin(int value);
  bool Rate() const { return rate_; }
  void SetRate(bool value);
  bool Music() const { return music_; }
  void SetMusic(bool value);
  bool Sound() const { return sound_; }
  void SetSound(bool value);
  bool Vibrate() const { return vibrate_; }
  void SetVibrate(bool value);
  int DailyLogin() const { return dailyLogin_; }
  void SetDailyLogin(int value);
  int TotalSpend() const { return totalSpend_; }
  void SetTotalSpend(int value);
  int TotalEarn() const { return totalEarn_; }
  void SetTotalEarn(int value);
  int AmountPlay() const { return amountPlay_; }
  void SetAmountPlay(int value);
  int SkinMaleUsing() const { return skinMaleUsing_; }
  void SetSkinMaleUsing(int value);
  int SkinFemaleUsing() const { return skinFemaleUsing_; }
  void SetSkinFemaleUsing(int value);
  int ToiletUsing() const { return toiletUsing_; }
  void SetToiletUsing(int value);
  int TypeSkinReward() const { return typeSkinReward_; }  // an eTypeCharacter value, -1 none
  void SetTypeSkinReward(int value);
  int IdSkinReward() const { return idSkinReward_; }  // -1 when no skin is offered
  void SetIdSkinReward(int value);

  // Not cached: these go to the store on every get and set.
  int RetendDay() const;
  void SetRetendDay(int value);
  int DayPlayed() const;
  void SetDayPlayed(int value);

  // Owned catalogue indices, in unlock order, duplicates allowed.
  const std::vector<int>& skinMaleOwner() const { return skinMaleOwner_; }
  const std::vector<int>& skinFemaleOwner() const { return skinFemaleOwner_; }
  const std::vector<int>& toiletOwner() const { return toiletOwner_; }
  const std::vector<int>& decorRoomKiller() const { return decorRoomKiller_; }
  const std::vector<int>& decorRoomMusician() const { return decorRoomMusician_; }
  const std::vector<int>& decorRoomThriller() const { return decorRoomThriller_; }

  bool HasSkin(eTypeCharacter type, int id) const;
  bool HasToilet(int id) const;
  void UnLockSkin(eTypeCharacter type, const std::vector<int>& ids);
  void UnLockToilet(int id);
  bool HasUnlockObjRoom(int idRoom, int idDecor) const;
  void UnlockObjRoom(int idRoom, int idDecor);

  // These look at the catalogues; without one installed they answer false.
  bool CanRewardSkin() const;
  bool CanRewardToilet() const;
  bool CanBuyRoomObj(bool skipRewardAds) const;

  // True on the first call, then once a whole calendar day has passed since "lastTimeOpen".
  // Grants write "lastTimeOpen", so the next day can be told apart.
  bool CanShowDailyBonus();
  bool CanShowDailyBonus(std::chrono::system_clock::time_point now);

  // The game manager hands over its catalogues (it keeps them alive).
  void SetCatalogue(const ProfileCatalogue* catalogue) { catalogue_ = catalogue; }
  // Where a new day count goes: the services bridge's days-played user property.
  void SetDaysPlayedReporter(std::function<void(const std::string&)> report) {
    reportDaysPlayed_ = std::move(report);
  }

 private:
  std::vector<int>* RoomList(int idRoom);
  const std::vector<int>* RoomList(int idRoom) const;
  void ReportDaysPlayed();

  int curLevel_ = 0, curLevelRopeRescue_ = 0, curLevelBonus_ = 0;
  int bestLevel_ = 0, bestLevelRopeRescue_ = 0, bestLevelBonus_ = 0;
  int coin_ = 0;
  bool rate_ = false, music_ = false, sound_ = false, vibrate_ = false;
  int dailyLogin_ = 0, totalSpend_ = 0, totalEarn_ = 0, amountPlay_ = 0;
  int skinMaleUsing_ = 0, skinFemaleUsing_ = 0, toiletUsing_ = 0;
  int typeSkinReward_ = 0, idSkinReward_ = 0;

  std::vector<int> toiletOwner_, skinMaleOwner_, skinFemaleOwner_;
  std::vector<int> decorRoomKiller_, decorRoomMusician_, decorRoomThriller_;

  const ProfileCatalogue* catalogue_ = nullptr;
  std::function<void(const std::string&)> reportDaysPlayed_;
};

}  // namespace hh::game
