#pragma once

#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/HeadFrames.h"
#include "app/records/DataCenter/RollingNotices.h"
#include "app/records/DataCenter/ServerRecords.h"
#include "app/records/DataCenter/Table.h"
#include "app/records/DataCenter/TitleCollection.h"

#include <cstdint>
#include <string>
#include <vector>

namespace app {

class DyDataManager;

struct PlayerInfo {
  std::int64_t player_id = 0;
  std::string name;
  int level = 1;
  int maxlevel = 100;
  std::int64_t icon_id = 0;
  std::int64_t exp = 0;
  std::int64_t gold = 0;
  std::int64_t diamond = 0;
  std::int64_t charge = 0;
  std::int64_t energy = 0;
  std::int64_t maze_point = 0;
  std::int64_t repute = 0;
  // The tutorial step: 0 for none, else an `st_guide` row, or a screen's own sub-step between
  // two rows (66.6), compared exactly; the server keeps whole steps only.
  double guide = 0;
  bool isBoy = true;
  std::int64_t vigor = 0;
  std::int64_t prestige = 0;
  std::int64_t score = 0;
  std::int64_t elf_dollar = 0;
  std::int64_t guard_times = 0;
  std::int64_t morlball_piece = 0;
  std::int64_t athletics_dollar = 0;
  std::int64_t justice_point = 0;
  std::int64_t color_feather = 0;
  std::int64_t contribution = 0;
  int badge_lv = 0;
  int create_days = 1;
  bool show_active_introduce = false;
  std::int64_t vip_exp = 0;
  bool operator==(const PlayerInfo&) const = default;
};

struct VipInfo {
  int vip_level = 0;
  int buy_energy_times = 0;
  int buy_arena_times = 0;
  int buy_gold_times = 0;
  std::int64_t next_buy_gold = 0;
  int buy_maze_point_times = 0;
  bool is_get_daily_reward = false;
  std::int64_t vip_rewarded = 0;
  std::int64_t vip_exp = 0;
  // The day's purchase counters start again; the next gold purchase gives its first amount.
  void newServerDay() {
    buy_energy_times = buy_arena_times = buy_gold_times = buy_maze_point_times = 0;
    next_buy_gold = kFirstBuyGold;
  }
  static constexpr std::int64_t kFirstBuyGold = 20000;
  bool operator==(const VipInfo&) const = default;
};

struct OtherData {
  std::int64_t arena_top_rank = 0;
  std::int64_t tower_max_finished_chapter_id = 0;
  std::int64_t tower_total_star = 0;
  std::int64_t arena_win_times = 0;
  std::int64_t use_strike_ticket_times = 0;
  std::int64_t world_boss_fight_times = 0;
  std::int64_t guild_level = 0;
  bool isDirectlyBuyShop = false;
  bool operator==(const OtherData&) const = default;
};

struct LoginInfo {
  std::string ip;
  int port = 0;
  std::int64_t id = 0;
  int type = 0;
  bool operator==(const LoginInfo&) const = default;
};

struct HelperMission {
  std::int64_t current_mission_id = 0;
  int status = 0;
  bool operator==(const HelperMission&) const = default;
};

// Where a feature opens: its level, whether the player reached it, and the lock text.
struct OpenLevel {
  int level = 0;
  bool open = true;
  std::string text;
  bool operator==(const OpenLevel&) const = default;
};

// The player record: identity and login data, figures and currencies, VIP state, the progress
// figures that gate shop goods, titles, head frames, rolling notices and small flags.
class RoleData {
 public:
  struct State {
    PlayerInfo player_info;
    VipInfo vip_info;
    OtherData otherdata;
    LoginInfo login_info;
    std::int64_t server_time = 0;
    std::int64_t server_id = 0;
    std::string server_name;
    std::string user_id;
    int platform = 0;
    bool has_login = false;
    int last_level = 0;
    std::string data_md5, fight_md5, sdata_md5, sfight_md5;
    std::string pass_code;  // the login-verify reply's pass code, a text
    std::string session_token;  // the login reply's session token; a secret, never logged
    std::string ext;
    std::int64_t his_pvp_rank = 0;
    int soft_step = 0;
    bool isFBBack = false;
    double scrollMX = 0;
    double scrollRCFB = 0;
    HelperMission helper;
    bool operator==(const State&) const = default;
  };

  explicit RoleData(DyDataManager& model);

  State& state() { return state_; }
  const State& state() const { return state_; }
  PlayerInfo& player_info() { return state_.player_info; }
  const PlayerInfo& player_info() const { return state_.player_info; }
  VipInfo& vip_info() { return state_.vip_info; }
  const VipInfo& vip_info() const { return state_.vip_info; }
  OtherData& otherdata() { return state_.otherdata; }
  const OtherData& otherdata() const { return state_.otherdata; }
  TitleCollection& titles() { return titles_; }
  const TitleCollection& titles() const { return titles_; }
  HeadFrames& HeadFrame() { return headFrames_; }
  const HeadFrames& HeadFrame() const { return headFrames_; }
  RollingNotices& Rollings() { return rollings_; }
  const RollingNotices& Rollings() const { return rollings_; }

  // Back to the state before login: nothing of the account stays.
  void reset();

  // The st_vip_function row of a function at the current VIP level, or nothing.
  Row getCurVipCfgfunction(Define::VIP_OpenFunctionType type) const;
  // Its allowance; 0 when the table has no row for it.
  std::int64_t getCurVipFunctionValue(Define::VIP_OpenFunctionType type) const;
  // A level-up gives new level + 10 energy, which the energy held already counts: the energy
  // before the gift, as the level-up popup shows it (in 64 bits for any level and energy).
  std::int64_t energyBeforeLevelUpGift() const;
  int getCurMaxBadgeLv() const;
  bool isCanUpLvBadge() const;
  OpenLevel getOpenLvAndIsOpen(int navigationId) const;

  // Red-point reports of the server, routed to the flags the features keep.
  void setUserAllRed(const std::vector<RedPointReport>& reports);
  void setUserRed(const RedPointReport& report);
  void setSoftGuide(int n);
  bool hasSoftGuide(int n) const;
  bool isGetVipReward(int level) const;
  void setVipRewardGot(int level);
  bool hasCanGetVipReward() const;
  void setFBBack() { state_.isFBBack = true; }
  bool isFBBack() const { return state_.isFBBack; }
  void resFBBack() { state_.isFBBack = false; }

 private:
  DyDataManager& model_;
  State state_;
  TitleCollection titles_;
  HeadFrames headFrames_;
  RollingNotices rollings_;
};

}  // namespace app
