#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace app {

class DyDataManager;

// What the open checks read of the stage and tower records, which their own features keep.
struct PlayModeRecords {
  std::function<int(int dailyType)> getDailyChallengNumber = [](int) { return 2; };
  std::function<int()> eliteTollgateTimes = [] { return 0; };
  std::function<bool()> haveEliteChest = [] { return false; };
  std::function<bool()> isMyStrike = [] { return true; };
  std::function<int()> towerRemainingNumber = [] { return 0; };
  std::function<bool()> worldBossSwitch = [] { return false; };  // `world_boss` of the feature switches
  std::function<int()> weekday;                                   // server weekday, Monday 1 ... Sunday 7
  std::function<void(const std::string&)> toast;
};

// Open checks of the reinforcement slots and the world boss, and the red dots of the play
// modes that the home screen and the challenge hub show.
class OpenChecks {
 public:
  OpenChecks(const DyDataManager& data, PlayModeRecords records, std::function<std::string(int level)> backupText)
      : data_(data), records_(std::move(records)), backupText_(std::move(backupText)) {}

  bool isopenBackup() const;
  bool isopenworldboss() const;

  bool isShowAllPlayRed() const;
  bool isShowDailyTollgateRed() const;
  bool isShowBHTRed() const;
  bool isHaveSyntheticTreasure() const;
  bool isShowEliteTollgateRed() const;
  bool isShowKZRRed() const;
  bool isShowKZRFriendRed() const;
  bool isShowFJZRed() const;
  bool isShowLSRed() const;

  std::vector<std::int64_t> readDateSyntheticTreasure() const;
  bool isCanSynthetic(std::int64_t treasureId) const;

  // Daily-stage type (1-6) open on a weekday (1-7).
  static bool dailyTypeOpenOn(int type, int weekday);

 private:
  bool isOpen(int navigationId) const;
  int playerLevel() const;

  const DyDataManager& data_;
  PlayModeRecords records_;
  std::function<std::string(int level)> backupText_;
};

}  // namespace app
