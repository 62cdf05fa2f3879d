#pragma once

#include "app/records/DataCenter/RewardEntry.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace app {

class ConfigData;
class RoleData;

struct StarEntry {
  int star = 0;  // which of the stage's three star conditions was met
  bool star_rewarded = false;
  bool operator==(const StarEntry&) const = default;
};

struct TollgateRecord {
  int id = 0;
  int times = 0;
  std::vector<StarEntry> star{};
  int reset_times = 0;
  // The stage chest: 1 claimable, 0 claimed, -1 not described by the server (the stars decide).
  int extra_reward = -1;
  std::string replay_player_name{};
  std::int64_t battle_record_id = 0;
  bool rewarded = false;  // written only by the older legend screen
};

struct ChapterRecord {
  int chapter_id = 0;
  std::vector<int> rewarded_idx;  // claimed star chests, positions 1 to 3, in claim order
  int rewarded = 0;               // the older form: bit p marks position p claimed
};

// A drop a stage can give, with the quality its list is sorted by.
struct TollgateDrop {
  int reward_type = 0;
  std::int64_t item_id = 0;
  std::int64_t number = 0;
  int quality = 1;
  bool operator==(const TollgateDrop&) const = default;
};

// What the player had when a battle's dialog opened; the result screens animate from it.
struct BattleTempData {
  struct Player {
    int lv = 0;
    std::int64_t exp = 0, gold = 0, energy = 0;
  };
  struct Hero {
    std::int64_t hero_id = 0;
    int lv = 0;
    std::int64_t exp = 0;
    int advance = 0;
  };
  struct Master {
    std::int64_t master_id = 0;
    int lv = 0;
    std::int64_t exp = 0;
  };
  std::optional<Player> player;
  std::vector<Hero> hero;
  std::optional<Master> master;
};

struct DailyTollgateRecord {
  int type = 0;
  int remain_times = 0;
  int last_finished_tollgate = 0;  // a daily id, 0 when none was finished
};


// The player's campaign progress and the stage battle under way: the records the server's stage
// and chapter data fill, the chapter, lair and stage index of the static tables, and the rules
// of what the player may enter, how many stars and chests there are and how many tries are left.
//
// The rules read the tables and the player record bound with `bind`. An id outside the index or
// the tables is a caller's mistake: it is logged with the id and the question answers nothing
// (no lair, no chapter, not enterable) instead of going on with a made-up value.
class DyTollgate {
 public:
  static constexpr int FIRST_CHAPTER_ID = 10001;
  static constexpr int FIRST_CHAPTER_ELITE_ID = 20001;
  static constexpr int NEWPLAYER_CHAPTER_ID = 20001;
  static constexpr int Legend_Chapter_Id = 30001;
  static constexpr int NORMAL_LAIR_BASE = 10000;
  static constexpr int HIDE_LAIR_BASE = 21000;
  static constexpr int LAIR_EACH_NUM = 10000;
  static constexpr int LAIR_NUM_OF_CHAPTER = 10;
  // The gold stage's st_tollgate type. Its gate type in st_limit_gate stays 3, but stage type 3
  // is the hidden elite stage, so the gold stage has a type of its own.
  static constexpr int GOLD_STAGE_TYPE = 19;

  // Star chest and stage chest states.
  enum BoxState { BOX_CAN_GET = 1, BOX_NOT_YET = 2, BOX_GOT = 3, BOX_NONE = 4 };

  std::map<int, TollgateRecord> tollgate_data;
  std::map<int, ChapterRecord> chapter_data;
  std::map<int, DailyTollgateRecord> DailyTollgateData;
  int elite_tollgate_times = 0;
  int buy_hiden_times = 0;  // hidden-stage tries bought today

  // The battle under way: set by the screens before the start...
  int current_tollgate_id = 0;
  int current_city_id = 0;
  std::int64_t nGlod = 0;
  std::int64_t nExp = 0;
  // ...and from the server's answer.
  std::vector<StarEntry> current_star;  // empty: the battle is lost
  std::vector<RewardEntry> rewards;
  bool is_first_win = false;
  bool is_first_Tollgate = false;
  int current_story_tollgate_id = 0;  // the stage whose story the next battle plays, 0 = none
  int first_finish_DayTollgateid = 0;
  std::int64_t strike_config_id = 0;

  // Hand-over fields the result screens and popups after a battle compare with; each battle
  // kind writes its own and a reader reads only the fields its kind wrote.
  int look_tollgate_id = 0;  // stage whose dialog reopens when the map is entered again
  int gold_crit = 0;         // tower feather crit kind, 0 none to 5
  std::int64_t color_feather = 0;
  std::int64_t first_color_feather = 0;
  std::int64_t nPrestige = 0;
  std::int64_t nDamage = 0;
  std::int64_t nIntegral = 0;
  std::string strRivalName;
  std::int64_t nRivalConfig_id = 0;
  bool isRobSuccess = false;
  BattleTempData temp_data;
  int nCurPlayerLv = 0;  // level before the battle, sweep or claim; 0 = nothing to compare
  std::int64_t nCurPVPRank = 0;
  std::int64_t nCurDiamond = 0;
  std::int64_t strike_id = 0;
  bool isShowShareStrike = false;
  bool isMyStrike = true;
  int current_time = 1;  // sweep count of the older stage information screen
  std::int64_t gold_gate_hurt = 0;
  std::int64_t gold_gate_reward = 0;  // claimed st_gold_reward rows, by their mark bits
  // The counts of the server's day start again: the gold gate's figures and the hidden-stage
  // tries bought (the server starts its own count again at its midnight).
  void newServerDay() {
    gold_gate_hurt = gold_gate_reward = 0;
    buy_hiden_times = 0;
  }

  // The tables and the player the rules read; kept across reset.
  void bind(const ConfigData& config, const RoleData& role);
  // Builds the chapter, lair and stage index from st_lair; the rules build it on first use too.
  void init();
  void reset();
  // Whether the index is there (built by init, or by a rule's first use).
  bool hasIndex() const { return index_.built; }

  // --- index
  std::optional<int> getLair(int stage) const;
  std::optional<int> isTollgateInLair(int stage) const;
  std::optional<int> tollgateToChapterId(int stage) const;
  std::optional<int> getChapter(int lair) const;
  int getlairstart_tollgate(int lair) const;
  int getFirstTollgateIdOfLair(int lair) const;
  int getLastTollgateIdOfLair(int lair) const;
  int getFirstLairOfChapter(int chapter) const;
  int getLastLairOfChapter(int chapter) const;      // largest lair below 21000, 0 when none
  int getLastHideLairOfChapter(int chapter) const;  // largest lair of 21000 or more, 0 when none
  static int getHideLairOfChapter(int chapter, int index);
  std::vector<int> getTollgateAll(int chapter) const;  // first stage of each lair
  std::vector<int> getNormalChapterIds() const;
  static int getFirst_chapter_id() { return FIRST_CHAPTER_ID; }
  static int getChapterIndex(int chapter) { return chapter - FIRST_CHAPTER_ID + 1; }
  static int getChapterEliteIndex(int chapter) { return chapter - FIRST_CHAPTER_ELITE_ID + 1; }
  int IndexToChapterID(int index) const;
  static int IndexToChapterEliteID(int index) { return FIRST_CHAPTER_ELITE_ID + index - 1; }
  static bool isNormalChapter(int chapter) { return chapter >= FIRST_CHAPTER_ID && chapter < FIRST_CHAPTER_ELITE_ID; }
  static bool isEliteChapter(int chapter) { return chapter >= FIRST_CHAPTER_ELITE_ID; }
  static bool isHideLair(int lair) { return lair > HIDE_LAIR_BASE && lair < HIDE_LAIR_BASE + LAIR_EACH_NUM; }
  bool isHideTollgate(int stage) const;
  static int getNoramlLairOfHideLair(int lair) { return lair - HIDE_LAIR_BASE + NORMAL_LAIR_BASE; }
  bool isLastInLair(int stage) const;
  bool isLastInChapter(int lair) const;
  bool isChapterFinallyTollgate(int stage) const;
  bool isChapterFinallyCurTollgate() const { return isChapterFinallyTollgate(current_tollgate_id); }
  bool isTheLastChapter(int chapter) const;
  bool isTheLastLair(int lair) const;
  bool isTheLastTollgate(int stage) const;
  static int nextChapter(int chapter) { return chapter + 1; }
  int nextLairId(int lair) const;
  int nextTollgateId(int stage) const;

  // --- stage kinds (by tollgate_type; a stage without a row is none of them)
  bool isNormalTollgate(int stage) const;
  bool isNewPlayerTollgate(int stage) const;
  bool isGoldTollgate(int stage) const;
  bool isDailyTollgate(int stage) const;
  bool isLegendTollgate(int stage) const;
  bool isGuildTollgate(int stage) const;
  bool isWorldBossTollgate(int stage) const;
  static bool isGuildTollgate(const ConfigData& config, int stage);

  // --- unlock rules and progress
  bool hasWinTollgate(int stage) const;
  bool hasWinLair(int lair) const;
  bool hasWinChapter(int chapter) const;
  bool canEnterChapter(int chapter) const;
  bool canEnterLair(int lair) const;
  bool isLairOpen(int lair) const;
  bool canEnterTollgate(int stage) const;
  int getCurtChapter() const;
  int getCurtEliteChapter() const;
  int getCurtLair(bool isElite = false) const;
  int getCurtTollgate(bool isElite = false) const;
  // A won battle on a stage or daily stage, with its star list.
  void tollgateChange(int id, const std::vector<StarEntry>& stars);
  void updateTime(int stage, int n);
  void addZeroStarTollgate(int stage);

  // --- the tutorial chapter
  std::vector<int> getNewPlayerLairs() const;
  int getFirstNewPlayerTollgateId() const;
  int getLastNewPlayerTollgateId() const;
  bool hasWinFirstNewPlayerTollgate() const;
  int getIndexOfNewPlayerTollgate(int stage) const;

  // --- stars
  int getTollgateStarNum(int stage) const;
  std::vector<StarEntry> getTollgateStar(int stage) const;
  int getChapterStarNum(int chapter) const;
  int getAllStarNumber() const;
  int getChapterMaxStar(int chapter) const;
  int getEliteChapterMaxStar(int chapter) const;

  // --- star chests
  std::vector<int> getChapterRewardDataIndex(int chapter) const;
  void setChapterRewardDataIndex(int chapter, int position);
  // Takes back a claim mark set before its request, when the server refuses the claim.
  void unsetChapterRewardDataIndex(int chapter, int position);
  bool haveStarChest(int chapter) const;
  bool haveStarChestEx(int chapter) const;
  void setStarChest(int chapter);
  void setAllCanGetStarChest();
  bool haveStarChestAllchapter() const;
  bool haveStarChestAllchapterEx(int chapter) const;
  int getChapterRewardData(int chapter) const;
  bool isGetChapterReward(int chapter, int position) const;
  void changeChapterReward(int chapter, int position, bool isget);
  bool isGetAllChapterReward(int chapter) const { return getChapterRewardData(chapter) == 15; }

  // --- stage chests and the elite red dot
  BoxState getOtherBoxState(int stage) const;
  void setOtherBoxState(int stage);
  bool haveTreasureChest(int chapter) const;
  bool haveHiddenTollgate(int chapter) const;
  bool haveEliteChest() const;

  // --- tries and affordable runs
  int getTollgateTimes(int stage) const;
  int getTollgateResetTimes(int stage) const;
  // Tries left today; not clamped: only 0 means none is left.
  int getCanPkTimes(int stage) const;
  int getCanPkNumber(int stage) const;
  int getCanPkNumber10(int stage) const;
  int getCanPVPNumber5() const;
  void resetTollgateCallback(int stage);
  void buyHideTollgateCallback(int stage);

  // --- daily stages
  static int conversionDailyTollgateID(int type, int degree) { return type * 100 + degree; }
  static int TollgateIDtoType(int id) { return id / 100; }
  int getDailyCurMaxTollgateID(int type) const;
  int getDailyCurMaxDegree(int type) const { return getDailyCurMaxTollgateID(type) - type * 100; }
  int getDailyChallengNumber(int type) const;
  bool isPassDailyTollgate_ID(int id) const;
  bool isPassDailyTollgate(int type, int degree) const { return isPassDailyTollgate_ID(conversionDailyTollgateID(type, degree)); }

  // --- first kills
  void ChangeFirstkill(int stage, const std::string& name, std::int64_t recordId);
  std::int64_t getbattle_record_id(int stage) const;
  std::string getreplay_player_name(int stage) const;

  // --- reward lists of a stage
  std::vector<TollgateDrop> getTollgateShowRewards(int stage) const;
  std::vector<TollgateDrop> getTollgateCanGetRewardList(int stage) const;

  // n stars won, conditions 1 to n, none claimed.
  void setcurrent_star(int n);

  // --- the snapshot before a battle
  void resetTempData() { temp_data = {}; }
  void setPlayerTemp(int level, std::int64_t exp, std::int64_t gold, std::int64_t energy);
  void addOneTempHero(std::int64_t heroId, int level, std::int64_t exp, int advance);
  void addTempMaster(std::int64_t masterId, int level, std::int64_t exp);
  void recordPlayerLV() { nCurPlayerLv = playerLevel(); }
  // The stage's story plays only before its first win.
  void setCurStoryTollgate();
  bool isHaveStoryTollgate() const { return current_story_tollgate_id != 0; }

  // --- the older legend, gold and career stage kinds (their tables are optional)
  static constexpr int Legend_Times_Limit = 5;
  // Whether `runs` runs of the stage may start: the energy first, then the legend stages'
  // shared daily limit. The screens show the energy offer or the limit's toast.
  enum class TollageCheck { Ok, NotEnoughEnergy, LegendLimit, NoStage };
  TollageCheck checkTollage(int stage, int runs) const;
  std::vector<int> getLegendLairs() const;
  int getLegendTimes() const;
  bool getLegendReward(int lair) const;
  int getDailyTollgateTimes(int gateType) const;
  int getDailyTollgateMaxTimes(int gateType) const;
  bool canGetGoldReward() const;
  // `weekday` is today on the server's calendar, Monday 1 to Sunday 7.
  bool checkDailyRedPoint(int weekday) const;
  bool checkLegendRedPoint() const;
  bool checkRedPoint(int weekday) const { return checkDailyRedPoint(weekday) || checkLegendRedPoint(); }

 private:
  struct Index {
    bool built = false;
    std::map<int, std::vector<int>> chapter_lairs;
    std::map<int, std::vector<int>> lair_tollgates;
    std::map<int, int> tollgates;
  };
  const Index& index() const;
  int playerLevel() const;
  int stageType(int stage) const;
  // The highest chapter of the kind that is open and whose level the player has reached.
  int furthestChapter(bool elite) const;
  bool starChestOpen(int chapter, int position) const;
  int eliteTriesLeft() const;

  const ConfigData* config_ = nullptr;
  const RoleData* role_ = nullptr;
  mutable Index index_;
};

}  // namespace app
