#pragma once

#include "app/Leagues/LeaguesInfo.h"
#include "app/Leagues/LeaguesMemberInfor.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct DonateInfo {
  // 0 none yet, 1 small, 2 medium, 3 large.
  int today_donate_type = 0;
  // The numbers (1 to 4) of the donation chests claimed; 0 stands for none.
  std::vector<int> donate_award_rewarded_ids = {0, 0, 0, 0};
  int today_donate_num = 0;
  int donate_progress = 0;
};

struct GuildSkillLevel {
  int skill_id = 1;
  int current_level = 0;
  int max_level = 0;
};

struct GuildSkillInfo {
  std::int64_t guild_total_contribution = 0;
  std::vector<GuildSkillLevel> skill_info = {GuildSkillLevel{}};
};

// The player's league as the server last told it, and the league war's opening.
class LeaguesData {
 public:
  // Back to no league; the league war's opening survives.
  void reset();
  // Sets the player's standing in the league; absent parts take their defaults. Also empties
  // the member and join-request lists and clears the red dot.
  void SetData(std::optional<std::string> permission, std::optional<std::int64_t> personalContribution,
               std::optional<DonateInfo> donateInfo, std::optional<GuildSkillInfo> skillInfo,
               std::optional<LeaguesInfo> info);
  void SetTime(std::int64_t t) { last_leave_guild_time = t; }
  void SetLeaguesMem(std::vector<LeaguesMemberInfor> list) { members = std::move(list); }
  void SetRequestJoinList(std::vector<LeaguesMemberInfor> list) { joinRequests = std::move(list); }

  std::int64_t Getid() const { return info ? info->guild_id : 0; }
  // A negative id (the server's "unknown") leaves the id as it is.
  void Setid(std::int64_t id);
  const std::string& GetLeaguesName() const;

  void SetOpenTime(std::int64_t seconds) { openSeconds_ = seconds; }
  std::int64_t GetOpenTime() const { return std::max<std::int64_t>(openSeconds_, 0); }
  void SetIsOpen(bool open) { isOpen_ = open; }
  bool GetIsOpen() const { return isOpen_; }

  std::string permission = "null";
  std::int64_t personal_contribution = 0;
  DonateInfo donate_info;
  GuildSkillInfo guild_skill_info;
  std::optional<LeaguesInfo> info;
  std::int64_t last_leave_guild_time = 0;
  std::vector<LeaguesMemberInfor> members;
  std::vector<LeaguesMemberInfor> joinRequests;
  // A join request waits for the league's officers.
  bool isHaveRedPoint = false;

 private:
  bool isOpen_ = false;
  std::int64_t openSeconds_ = 0;
};

}  // namespace app
