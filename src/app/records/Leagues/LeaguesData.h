#pragma once

#include "app/records/Leagues/LeaguesInfo.h"
#include "app/records/Leagues/LeaguesMemberInfor.h"
#include "app/records/Leagues/LeaguesTables.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct DonateInfo {
  // 0 none yet, 1 small, 2 medium, 3 large.
  int today_donate_type = 0;
  // The numbers (1 to 4) of the donation chests claimed today; 0 stands for none.
  std::vector<int> donate_award_rewarded_ids = {0, 0, 0, 0};
  int today_donate_num = 0;
  int donate_progress = 0;
};

struct GuildSkillLevel {
  int skill_id = 1;       // the skill class
  int current_level = 0;  // learned by the player
  int max_level = 0;      // researched by the league, the cap for learning
};

struct GuildSkillInfo {
  std::int64_t guild_total_contribution = 0;
  std::vector<GuildSkillLevel> skill_info = {GuildSkillLevel{}};
};

// The player's league as the server last told it, patched by the league screens after each
// request the server accepted, and the league war's opening.
class LeaguesData {
 public:
  // The server's clock; the war's opening is kept as a time of that clock.
  void setClock(std::function<std::int64_t()> now) { now_ = std::move(now); }

  // Back to no league; the league war's opening survives.
  void reset();
  // Back to the state before login, the war's opening included.
  void clear();
  // Sets the player's standing in the league; absent parts take their defaults. Also empties
  // the member and join-request lists and clears the red dot.
  void SetData(std::optional<std::string> permission, std::optional<std::int64_t> personalContribution,
               std::optional<DonateInfo> donateInfo, std::optional<GuildSkillInfo> skillInfo,
               std::optional<LeaguesInfo> info);
  void SetTime(std::int64_t t) { last_leave_guild_time = t; }

  std::int64_t Getid() const { return info ? info->guild_id : 0; }
  // A negative id (the server's "unknown") leaves the id as it is.
  void Setid(std::int64_t id);
  int Getlevel() const { return info ? info->level : 0; }
  std::int64_t GetExp() const { return info ? info->exp : 0; }
  const std::string& GetChairManName() const;
  std::int64_t GetChairManId() const { return info ? info->chairman_id : 0; }
  const std::string& GetLeaguesName() const;
  const std::string& GetLeaguesNotice() const;
  int GetAuditLevel() const { return info ? info->auto_accept_level : -1; }
  void SetLeaguesName(const std::string& name) { record().name = name; }
  void SetLeaguesNotice(const std::string& notice) { record().notice = notice; }
  void SetAuditLevel(int level) { record().auto_accept_level = level; }
  void AddExp(std::int64_t exp) { record().exp += exp; }
  int GetLeaguesMaxPeople(const LeaguesTables& tables) const { return tables.maxPeople(Getlevel()); }

  int GetMyPermission() const { return league_rank::fromName(permission); }
  void SetMyPermission(int rank) { permission = league_rank::nameOf(rank); }

  std::vector<LeaguesMemberInfor>& GetLeaguesList() { return members; }
  void SetLeaguesMem(std::vector<LeaguesMemberInfor> list) { members = std::move(list); }
  void AddLeaguesInfo(const LeaguesMemberInfor& member) { members.push_back(member); }
  LeaguesMemberInfor* GetLeaguesMem(std::int64_t playerId);
  void RemoveLeaguesMem(std::int64_t playerId);
  LeaguesMemberInfor* AddMembersTotalcontribution(std::int64_t playerId, std::int64_t n);
  LeaguesMemberInfor* AddMembersTodaycontribution(std::int64_t playerId, std::int64_t n);

  const std::vector<LeaguesMemberInfor>& GetRequestJoinList() const { return joinRequests; }
  void SetRequestJoinList(std::vector<LeaguesMemberInfor> list) { joinRequests = std::move(list); }
  void AddRequestJoinList(const LeaguesMemberInfor& applicant);
  void RemoveForRequestJoinList(std::int64_t playerId);
  void RemoveAllRequestJoinList() { joinRequests.clear(); }

  int GetDonateProgress() const { return donate_info.donate_progress; }
  void AddDonateProgress(int n) { donate_info.donate_progress += n; }
  int GetDonatePeople() const { return donate_info.today_donate_num; }
  void AddDonatePeople(int n) { donate_info.today_donate_num += n; }
  int GetMyContributionType() const { return donate_info.today_donate_type; }
  void SetMyContributionType(int type) { donate_info.today_donate_type = type; }
  const std::vector<int>& GetDonateAwardRewardedIds() const { return donate_info.donate_award_rewarded_ids; }
  void SetDonateAwardRewardedIds(int chest) { donate_info.donate_award_rewarded_ids.push_back(chest); }
  bool IsChestClaimed(int chest) const;
  // A donation chest of the league's level can be opened now: one not yet claimed today whose
  // threshold the progress has reached.
  bool IsDonateAwardRewarded(const LeaguesTables& tables) const;

  std::int64_t GetLeaguesTotalContribution();
  void AddLeaguesTotalContribution(std::int64_t n) { guild_skill_info.guild_total_contribution += n; }
  std::int64_t GetMyTotalContribution();
  void AddMyTotalContribution(std::int64_t n) { personal_contribution += n; }

  std::vector<GuildSkillLevel>& GetLeaguesSkillList() { return guild_skill_info.skill_info; }
  // Raise the learned level (or the researched cap) of the first skill of that class standing at
  // `level` by one; nothing matches, nothing changes. Answers the class and the level reached.
  std::pair<int, int> UpgradeLeaguesSkill(int skillId, int level);
  std::pair<int, int> UpgradeLeaguesMaxSkill(int skillId, int level);

  void SetOpenTime(std::int64_t seconds);
  // Seconds until the war opens, never below 0.
  std::int64_t GetOpenTime();
  void SetIsOpen(bool open) { isOpen_ = open; }
  bool GetIsOpen() const { return isOpen_; }
  void SetIsReg(bool reg) { isReg_ = reg; }
  bool GetIsReg() const { return isReg_; }
  void SetTimeStatus(int status) { timeStatus_ = status; }
  int GetTimeStatus() const { return timeStatus_; }

  std::string permission = "null";
  std::int64_t personal_contribution = 0;
  DonateInfo donate_info;
  GuildSkillInfo guild_skill_info;
  std::optional<LeaguesInfo> info;
  std::int64_t last_leave_guild_time = 0;
  std::vector<LeaguesMemberInfor> members;
  std::vector<LeaguesMemberInfor> joinRequests;
  // The league's red dot on the home screen.
  bool isHaveRedPoint = false;

 private:
  LeaguesInfo& record();
  std::int64_t now() const { return now_ ? now_() : 0; }

  std::function<std::int64_t()> now_;
  bool isOpen_ = false;
  bool isReg_ = false;
  int timeStatus_ = 0;
  // When the war opens, by the server's clock: a countdown shown later still ends on time.
  std::int64_t openAt_ = 0;
};

}  // namespace app
