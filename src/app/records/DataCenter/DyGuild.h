#pragma once

#include "app/records/DataCenter/Define.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace app {

// The association as the older guild front-end keeps it: its record as the server lists it.
struct GuildRecord {
  std::int64_t guild_id = 0;  // 0: the player is in no association
  std::string name;
  int level = 0;
  std::string notice;
  int member_number = 0;
  std::string chairman_name;
  int chairman_level = 0;
  std::int64_t chairman_id = 0;
  std::int64_t exp = 0;
  int guild_flag = 0;
  int auto_accept_level = -1;  // -1: applicants wait for review
  int rank = 0;
  int fight_normal_times = 0;  // elite guard i stands while this is below i
  int fight_boss_times = 0;    // the boss stands while this is 0
  int boss_config_id = 1;
  int max_boss_config_id = 0;
  std::int64_t dialy_contribution = 0;
  bool ritzy_dinner_open = false;
  bool next_ritzy_dinner_open = false;
  bool is_apply_gvg = false;
};

// One member of the association.
struct GuildMemberRecord {
  std::int64_t player_id = 0;
  int level = 0;
  std::string name;
  int icon_id = 0;
  std::string position;  // one of Define::Guild_Position
  std::int64_t energy_contrib = 0;
  std::int64_t arena_contrib = 0;
  std::int64_t guild_pve_contrib = 0;
  std::int64_t last_offline_time = 0;  // 0: online now
};

// A player waiting to join.
struct GuildJoinRequest {
  std::int64_t player_id = 0;
  std::string name;
  int level = 0;
  int icon_id = 0;
};

// A contribution reward tier (st_guild_reward).
struct GuildRewardRow {
  std::int64_t contribute = 0;
  int reward_id = 0;
  std::int32_t mark = 0;
};

// The player's association: record, members, the claimed-reward bits, the sign-in, the boss
// plays of the day and the war flags; beside them the rules every association screen shares
// (positions, red points, the war weekday). It sends nothing; the replies that carry it fill
// it (GuildCtrl) and the screens change what their own successful replies change.
//
// The player's own member record decides every permission: while the member list lacks it,
// every permission check answers false.
class DyGuild {
 public:
  struct Services {
    std::function<std::int64_t()> myPlayerId;
    std::function<std::int64_t()> serverNow;  // epoch seconds
    std::function<int()> serverWeekday;       // 1 Monday ... 7 Sunday, server zone
    std::function<int()> serverHour;          // 0..23, server zone
    std::function<const std::vector<GuildRewardRow>&()> rewardRows;
  };

  DyGuild() = default;
  explicit DyGuild(Services services) : services_(std::move(services)) {}
  void setServices(Services services) { services_ = std::move(services); }

  using GuildInfo = GuildRecord;
  GuildRecord guild_info;
  std::int64_t last_join_guild_time = 0;
  std::map<std::int64_t, GuildMemberRecord> members;
  std::int32_t got_reward = 0;
  std::int32_t got_boss_reward = 0;
  bool is_signed = false;
  int play_guild_boss_times = 0;
  bool is_in_gvg = false;
  int buy_action_times = 0;
  // The join requests last received, and whether any list was received at all.
  std::vector<GuildJoinRequest> join_reqs;
  bool has_join_reqs = false;

  static constexpr int kBossPlaysADay = 2;

  void reset();
  // Stores a member under its id (replacing one of that id) and returns the stored record.
  GuildMemberRecord& addMemberProto(const GuildMemberRecord& member);
  static std::int64_t getContrib(const GuildMemberRecord* member);
  const GuildMemberRecord* findMySelf() const;
  const GuildMemberRecord* findChairman() const;

  bool canIchangeNotice() const;
  bool canIchangeName() const;
  bool canIdismissGuild() const;
  bool canIaccpetMember() const;
  bool canIexitGuild() const;
  bool canIsetAutoAccept() const;
  bool canIOpenWar() const;

  void changePosition(std::int64_t target_id, std::string_view target_position);
  void beChairman();
  void updateChairmanInfo(const GuildMemberRecord* chairman);
  void kickMember(std::int64_t target_id);
  int viceChairmanCount() const;

  bool isGetBossReward(int boss_lv) const;
  // Flips the level's bit: its one caller claims a level not yet claimed.
  void setBossReward(int boss_lv);
  bool isGetContributeReward(std::int32_t mark) const { return (got_reward & mark) != 0; }

  bool checkContributeRedPoint() const;
  bool checkBossRedPoint() const;
  bool checkGuildTollageRedPoint() const;
  bool checkRedPoint() const;
  // Whether the server hour h lies in the boss stages' hours, 10 <= h < 22.
  static bool inBossHours(int hour) { return hour >= 10 && hour < 22; }

  bool isBigMeal() const { return guild_info.ritzy_dinner_open; }
  bool isOpenBigMeal() const { return guild_info.next_ritzy_dinner_open; }
  Define::Guild_War_Day_Type getTodyWarType() const;
  static Define::Guild_War_Day_Type warTypeOfWeekday(int weekday);

  std::int64_t serverNow() const { return services_.serverNow ? services_.serverNow() : 0; }

 private:
  std::string_view myPosition() const;
  Services services_;
};

}  // namespace app
