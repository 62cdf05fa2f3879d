#pragma once

#include "app/models/ControllerContext.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace app {

class ConfigData;

struct StarEntry {
  int star = 0;  // which of the stage's three star conditions was met
  bool star_rewarded = false;
  bool operator==(const StarEntry&) const = default;
};

struct TollgateRecord {
  int id = 0;
  int times = 0;
  std::vector<StarEntry> star;
  int reset_times = 0;
  int extra_reward = 0;  // 1: the extra chest can be claimed
  std::string replay_player_name;
  std::int64_t battle_record_id = 0;
};

struct ChapterRecord {
  int chapter_id = 0;
  std::vector<int> rewarded_idx;  // claimed star chests, positions 1 to 3
};

struct DailyTollgateRecord {
  int type = 0;
  int remain_times = 0;
  int last_finished_tollgate = 0;  // a daily id, 0 when none was finished
};


// The player's campaign progress and the stage battle under way.
class DyTollgate {
 public:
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
  int first_finish_DayTollgateid = 0;
  std::int64_t strike_config_id = 0;

  int getTollgateStarNum(int stage) const;
  // n stars won, conditions 1 to n, none claimed.
  void setcurrent_star(int n);
  void ChangeFirstkill(int stage, const std::string& name, std::int64_t recordId);
  // Whether the stage under way is the last of its chapter.
  bool isChapterFinallyCurTollgate(const ConfigData& config) const;
  static bool isGuildTollgate(const ConfigData& config, int stage);

  void reset() { *this = DyTollgate(); }
};

}  // namespace app
