#pragma once

#include "pro_tower.pb.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

class ConfigData;
class Language;
class RoleData;

// One chapter of the tower as the chapter screens list it; award states 0 claimed,
// 1 claimable, 2 not yet, -1 none.
struct TowerChapterRecord {
  int tower_chapter_id = 0;
  int chapter_max_star = 0;
  int max_tower_id = 0;
  int max_3star_tower_id = 0;
  int chapter_award_rewarded = 2;
  int chapter_star_award_rewarded = 2;
};

// The chapter tower as the server last told it, with the run being played and what the screens
// derive from it: the open and history chapters, the floor order, the sweep and skip rule, the
// tries, chest states and the discounted offer, and the summary of the run that just ended.
//
// The floor and chapter rules read st_tower and st_tower_chapter of the bound tables; the bought
// tries read the player's VIP level. Every rule answers "nothing" (0, false) while nothing is
// bound or a row is missing, so a screen opened early shows an empty tower.
class TowerData {
 public:
  enum FloorType { kMonster = 1, kChest = 2, kBuff = 3 };

  void bind(const ConfigData& config, const RoleData* role = nullptr);

  // Takes a record: the per-chapter table is rebuilt from the static chapters and the record;
  // the open and history chapters only grow (reset brings them back).
  void setTowerData(const pro_tower::SGetTowerInfo& message, const ConfigData& config);
  void setTowerData(const pro_tower::TowerInfo& tower);
  // The chapter becomes the running one, from its first floor, with no stars or buffs.
  void resetGoTower(int chapter);

  const pro_tower::TowerInfo& tower() const { return tower_; }
  // One record per chapter of the table, in table order.
  const std::vector<TowerChapterRecord>& chapters() const { return chapters_; }
  const TowerChapterRecord* chapter(int chapter) const;
  int chapterCount() const { return static_cast<int>(chapters_.size()); }

  int getCurChapter() const;
  bool isOpenChapter() const { return tower_.current_chapter() == 0; }
  bool isChallengingChapter(int chapter) const { return chapter != 0 && tower_.current_chapter() == chapter; }
  int getCurMaxChapter() const { return curMaxChater_; }
  int getCurTollgateId() const { return tower_.current_tower(); }
  int getNextTollgateId() const;
  void setNextTollgateId() { tower_.set_current_tower(getNextTollgateId()); }
  int getChapterFirstTollgateId(int chapter) const;
  int getChapterLastTollgateId(int chapter) const;
  bool isTheLast() const;
  bool isCanSweeping() const;
  bool isCanskip() const { return !isOpenChapter() && isCanSweeping(); }
  int getCurCanSweepingMaxTollgate() const { return getCanSweepingMaxTollgate(tower_.current_chapter()); }
  int getCanSweepingMaxTollgate(int chapter) const;
  // The kind of a floor (FloorType), 0 for a floor the table lacks.
  int floorType(int floor) const;
  // The floor number shown to the player.
  int floorNumber(int floor) const;

  // The current floor's win condition in the words of `texts` (the list ConditionsDescribed
  // of the tower texts by win_type2).
  void setCurConditionsDescribed(const Language& texts);
  const std::string& getCurConditionsDescribed() const { return conditionsDescribed_; }

  void addStar(int stars);
  void setbuff_star(int stars) { tower_.set_current_remain_buff_star(stars); }
  void setbuff(const google::protobuf::RepeatedPtrField<pro_common::AttrInfo>& buffs) { *tower_.mutable_current_buffs() = buffs; }
  const google::protobuf::RepeatedPtrField<pro_common::AttrInfo>& getTowerBuf() const { return tower_.current_buffs(); }
  int getTowerBufstar() const { return tower_.current_remain_buff_star(); }
  int getCurChapterStar() const { return tower_.current_star(); }
  int getChapterStar(int chapter) const;
  int getAllStar() const;
  int getChapterRewardState(int chapter) const;
  int getChapterStarRewardState(int chapter) const;
  void SuccessReceiveChapterReward(int chapter);
  void SuccessReceiveChapterStarReward(int chapter);
  int getHistoryMaxChapter() const { return hisMaxChater_; }
  int getHistoryMaxTollgate() const { return hisMaxTollgate_; }

  int getRemainingNumber() const { return tower_.today_remain_enter_times(); }
  int getBuyTimes() const { return tower_.today_buy_enter_times(); }
  int getRemainingBuyTimes() const;
  // The diamond price of the next bought try; nothing past the end of the price list, which
  // makes the try not purchasable.
  std::optional<long long> nextTryPrice() const;
  void setTowerTimes(int remaining);

  bool ishaveRandom_reward() const { return tower_.has_random_reward() && tower_.random_reward().random_reward_id() != 0; }
  int getRandomewardID() const { return tower_.random_reward().random_reward_id(); }
  int getRandomewardState() const { return tower_.random_reward().is_buy(); }
  // An offer exists and has not been bought.
  bool hasOpenOffer() const { return ishaveRandom_reward() && getRandomewardState() == 0; }
  void SuccessReceiveRandomewardState() { tower_.mutable_random_reward()->set_is_buy(1); }

  // Keeps the summary of the run that ended; runs before the new record replaces the running
  // chapter.
  void setAllRewards(const pro_tower::TowerFinishResult& result);
  bool isShowAllRewards() const { return allRewards_.has_value(); }
  const std::optional<pro_tower::TowerFinishResult>& allRewards() const { return allRewards_; }
  int getallRewardChapter() const { return allRewardChapter_; }
  int curTowerNumber() const { return curTowerNumber_; }
  void resetAllRewards() { allRewards_.reset(); }

  // The run ended with the last battle reply: the battle screen returns to the chapter list.
  bool isChallengOver = false;
  // Sweep options: open hidden chests and choose buffs without input, chests per chest floor.
  bool isAutoGetReward = true;
  bool isAutoGetAttr = true;
  int nAutoGetReward = 1;

  // The trial-tower battle of the strategy hub.
  std::int64_t monster_group = 0;
  bool is_from_battle = false;

  // Back to the state before login; the bound tables stay.
  void reset();

 private:
  TowerChapterRecord* chapterEntry(int chapter);

  const ConfigData* config_ = nullptr;
  const RoleData* role_ = nullptr;
  pro_tower::TowerInfo tower_;
  std::vector<TowerChapterRecord> chapters_;
  int curMaxChater_ = 1;
  int hisMaxChater_ = 0;
  int hisMaxTollgate_ = 0;
  std::string conditionsDescribed_;
  std::optional<pro_tower::TowerFinishResult> allRewards_;
  int allRewardChapter_ = 0;
  int curTowerNumber_ = 0;
};

}  // namespace app
