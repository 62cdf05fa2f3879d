#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

class ConfigData;

// One side of a melee (or rob) fight as its cards show it.
struct StrategyPlayerCard {
  std::string name;
  int level = 0;
  int icon_id = 0;
  bool operator==(const StrategyPlayerCard&) const = default;
};

// The melee team as the server keeps it: a master, the slot linked to it and the heroes by slot.
struct PvpTeamInfo {
  std::optional<int> master_id;
  std::optional<int> master_link;
  struct Hero {
    std::int64_t hero_id = 0;
    int hero_pos = 0;
  };
  std::vector<Hero> pvp_team_hero_data;
};

// An attacker as the hub keeps it: the server's record plus the HP of one bar of its boss and
// the number of bars, which the record's `config_id` gives.
struct StrikeRecord {
  std::int64_t strike_id = 0;
  int config_id = 0;
  int play_times = 0;  // 0 while the player has not fought it
  bool is_shared = false;
  std::int64_t create_time = 0;
  int pos = 0;
  double cur_hp = 0;     // HP left in the current bar
  int cur_hp_strip = 0;  // whole bars left beside the current one
  double hp_full = 0;
  int hp_strip_full = 0;
};

// The server's attacker record, before the bar figures are added.
struct StrikeServerRecord {
  std::int64_t strike_id = 0;
  int config_id = 0;
  int play_times = 0;
  bool is_shared = false;
  std::int64_t create_time = 0;
  int pos = 0;
  double cur_hp = 0;
  int cur_hp_strip = 0;
};

// A melee fight record: its id and the two sides' cards.
struct PvpReplayRecord {
  std::int64_t replayer_id = 0;
  StrategyPlayerCard left_role;
  StrategyPlayerCard right_role;
};

// The server's melee fight record, as the record list and the record popup read it.
struct PvpReplayServerRecord {
  std::int64_t replayer_id = 0;
  std::int64_t left_player_id = 0;
  std::string left_name;
  int left_level = 0;
  int left_icon = 0;
  std::string right_name;
  int right_level = 0;
  int right_icon = 0;
  int result = 0;  // for the left side: 2 won, 3 lost, 4 timed out
  int left_rank_change = 0;
  int right_rank_change = 0;
};

// The strategy hub's one state table: which mode popup is open (so the hub reopens it after a
// battle), the melee arena's figures, team, cards and records, and the attackers with their
// day totals and the hand-over fields of an attacker battle. Sends nothing; the screens and
// controllers write its fields. `clear` (the hub's back button) keeps the attackers; `reset`
// (a restart) restores everything. Operations that replace a list put a new list in place, so
// a holder of the old one keeps its content.
class StrategyData {
 public:
  static constexpr int MAP_TYPE_NONE = 0;
  static constexpr int MAP_TYPE_PVP = 1;
  static constexpr int MAP_TYPE_ASSAULT = 2;
  static constexpr int MAP_TYPE_TRIALS = 3;
  static constexpr int MAP_TYPE_MAZE = 4;
  static constexpr int MAP_TYPE_REMAINS = 5;
  static constexpr int MAP_TYPE_WORLDBOSS = 6;
  static constexpr int MAP_TYPE_SPACECRACK = 7;

  struct StrikeTop {
    int crystal = 0;
    std::int64_t honor = 0;
    std::int64_t time = 0;  // server seconds of the last crystal recovery
    std::int64_t get_reward = 0;  // bit set of the honour rewards claimed today
  };

  // A reward row that a threshold total unlocks: its level gate, threshold and bit.
  struct MarkRow {
    int need_level = 0;
    std::int64_t threshold = 0;
    std::int64_t mark = 0;
  };

  // --- the mode, the melee arena (restored by `clear`)
  int map_type = MAP_TYPE_NONE;
  bool is_fast_goto = false;
  std::int64_t score = 0;
  int leftAddScore = 0;
  int rightAddScore = 0;
  int rank = 0;
  std::int64_t power = 0;
  int battletimes = 0;
  int currentBuytimes = 1;
  PvpTeamInfo teamInfo;
  StrategyPlayerCard leftPlayer_data;
  StrategyPlayerCard rightPlayer_data;
  std::optional<std::int64_t> replayer_id;
  // The game server's day number (1 on its opening day), from the melee information; a server
  // open a week or more until it is known.
  int server_day = 8;
  std::vector<PvpReplayRecord> replayer_data;

  // --- the attackers (restored by `reset` only)
  int strike_checkbox_id = 1;
  std::optional<std::int64_t> strike_id;
  std::int64_t monster_group = 0;
  std::int64_t strike_harm = 0;
  // The honour the last reported attackers battle gained, as the server answered the report.
  std::int64_t strike_add_honor = 0;
  double strike_cur_hp = 0;  // 0: nothing pending
  int strike_cur_hp_strip = 1;
  StrikeTop strike_top_data;
  std::vector<StrikeRecord> strike_data;
  std::vector<StrikeRecord> strike_own_data_copy;
  std::int64_t add_strike_id = 0;

  // The trial tower's result popup: the master of the lineup sent, the gold of its first
  // reward when known.
  std::int64_t tower_master_id = 0;
  std::optional<std::int64_t> tower_reward_gold;

  void reset();
  void clear();

  void setBasicInfo(std::int64_t newScore, int newRank, std::int64_t newPower);
  // Tries left = total - used; the next purchase number = total - 4.
  void setBattleTimesInfo(int used, int total);
  void setPVPTeamInfo(const PvpTeamInfo& team);
  struct LineupTeam {
    std::map<int, std::int64_t> heroes;
    std::optional<int> master;
    std::optional<int> link;
  };
  // The team in the lineup picker's form; empty without a master or without heroes.
  LineupTeam getPVPTeamInfoData() const;
  void setLeftPlayerData(const StrategyPlayerCard& card) { leftPlayer_data = card; }
  void setRightPlayerData(const StrategyPlayerCard& card) { rightPlayer_data = card; }

  // HP of one bar and the bar count of an attacker's boss: st_monster_strike -> its group's
  // boss position and bars -> that monster's HP (without its HP percentage). {0, 0} when a
  // row is missing.
  static std::pair<double, int> getStrikeHpCount(const ConfigData& config, int configId);
  void setStrikeDataInfo(const ConfigData& config, const std::vector<StrikeServerRecord>& list);
  void addStrike(const ConfigData& config, const StrikeServerRecord& record);
  StrikeRecord* getAssaultStrikeData();
  StrikeRecord* getStrikeDataByID(std::int64_t id);
  void removeStrike(std::int64_t id);
  void shareStrikeCallback();
  // Applies an attacker battle: 2 removes the record; otherwise its play count and, with an
  // HP pending, the HP left (the pending figures then return to 0 and 1).
  void updataStrikeData(int playTimes);
  void setStrikeTopData(const StrikeTop& top) { strike_top_data = top; }
  // The day's honour and claims go back to 0; `fire` gets "crystalChange" then
  // "StrikeRewardCallback".
  template <class Fire>
  void resetStrickDataByDay(Fire&& fire) {
    strike_top_data.honor = 0;
    strike_top_data.get_reward = 0;
    fire("crystalChange");
    fire("StrikeRewardCallback");
  }

  // The rows of st_strike_reward as the honour rewards read them.
  static std::vector<MarkRow> strikeRewardRows(const ConfigData& config);
  // Any attacker never fought, else the honour-reward red point.
  bool checkRedPoint(const std::vector<MarkRow>& rewards, int playerLevel) const;
  bool checkStrickRewardRedPoint(const std::vector<MarkRow>& rewards, int playerLevel) const;

  void setReplayerData(const std::vector<PvpReplayServerRecord>& list);
  // The two cards of the chosen record; nothing when no record has the chosen id.
  std::optional<std::pair<StrategyPlayerCard, StrategyPlayerCard>> getReplayerRoleData() const;
};

// The sum of the marks of the rows reached (level at least `need_level`, total at least the
// threshold): the bit set of the rewards that can be claimed.
std::int64_t reachedMarks(const std::vector<StrategyData::MarkRow>& rows, int playerLevel, std::int64_t total);

}  // namespace app
