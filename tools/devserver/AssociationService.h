#pragma once

#include "LeagueService.h"
#include "ServerRules.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace devserver {

// The association front-end's view of the local server's leagues: the same associations and
// members (the league service keeps them), with what only this front-end has: the flag, the
// positions as it names them, the rejoin cool-down of 24 hours, the three kinds of contribution,
// the day's contribution rewards, the sign-in and the luxury dinner, the boss stages and their
// first-kill rewards, and the sign-up for the fort war. Days turn at the server's midnight
// (UTC+8); the weekday rules are the server's.
//
// Refusals: a position that may not do it, an unknown member or a second request ERROR_REQ_ID;
// an association that does not exist GUILD_NOT_EXIST; the rejoin cool-down not over, a day or
// hour outside the rule ACTIVE_NOT_OPEN; a second sign-in, claim or third boss play of the day
// TIME_EXCEED or REWARD_HAS_BEEN_GOT; a threshold not reached LEVEL_NOTENOUGH; more than three
// vice chairmen ERROR_NUMBER; too few diamonds DIAMOND_NOTENOUGH; a notice over 128 letters or
// with control characters WORD_ERROR.
class AssociationService {
 public:
  static constexpr std::size_t kNoticeMaxLetters = 128;

  struct Hooks {
    std::function<std::int64_t()> clock;
    // The war's action-point purchases of the player today.
    std::function<int(std::int64_t playerId)> actionPointsBought;
  };
  struct Member {
    std::int64_t lastJoin = 0;
    std::int64_t energy = 0, arena = 0, pve = 0;
    std::int32_t gotReward = 0;      // today's claimed tiers
    std::int32_t gotBossReward = 0;  // claimed first-kill levels
    bool signedIn = false;
    int bossPlays = 0;
    std::int64_t day = -1;
  };
  struct Association {
    int flag = 1;
    std::int64_t contribution = 0;  // today's
    int bossLevel = 1, maxBoss = 0;
    int eliteTimes = 0, bossTimes = 0;
    // The weeks whose dinner is luxurious: this week's, opened last Sunday, stays while next
    // week's is opened this Sunday.
    std::set<std::int64_t> dinnerWeeks;
    std::int64_t warWeek = -100;     // the week it signed up for the war
    std::int64_t day = -1;
  };

  AssociationService(Hooks hooks, LeagueService& leagues, const std::string& tablesFolder, const ServerRules& rules);

  bool handle(std::int64_t playerId, std::uint32_t cmd, std::string_view body, const Send& send);

  // The association stages: a refusal of the start (0: none) and the outcome of a fight.
  int startRefusal(std::int64_t playerId, int stage);
  void recordFight(std::int64_t playerId, int stage, bool won);
  bool isAssociationStage(int stage) const;

  Member& member(std::int64_t playerId);
  Association* association(std::int64_t guildId);
  // The war day rules of the server's calendar: 1 Monday ... 7 Sunday.
  int weekday() const;
  bool signedUpForWar(std::int64_t guildId);
  std::int64_t guildOf(std::int64_t playerId) const;
  std::string positionOf(std::int64_t playerId);

 private:
  ServerRules rules_;  // the server's own numbers of play
  void info(std::int64_t me, std::string_view body, const Send& send);
  void withFlags(std::int64_t me, std::uint32_t cmd, std::string_view body, const Send& send);
  void search(std::int64_t me, std::string_view body, const Send& send);
  void waiting(std::int64_t me, const Send& send);
  void cancel(std::int64_t me, std::string_view body, const Send& send);
  void create(std::int64_t me, std::string_view body, const Send& send);
  void rename(std::int64_t me, std::string_view body, const Send& send);
  void apply(std::int64_t me, std::string_view body, const Send& send);
  void deal(std::int64_t me, std::string_view body, const Send& send);
  void resetJoin(std::int64_t me, const Send& send);
  void position(std::int64_t me, std::string_view body, const Send& send);
  void notice(std::int64_t me, std::string_view body, const Send& send);
  void flag(std::int64_t me, std::string_view body, const Send& send);
  void dissolve(std::int64_t me, std::string_view body, const Send& send);
  void contributionReward(std::int64_t me, std::string_view body, const Send& send);
  void signIn(std::int64_t me, const Send& send);
  void dinner(std::int64_t me, const Send& send);
  void bossReward(std::int64_t me, std::string_view body, const Send& send);
  void applyWar(std::int64_t me, const Send& send);

  void fillAssociation(pro_guild::GuildInfo& info);
  bool coolingDown(std::int64_t me);
  std::int64_t now() const { return hooks_.clock ? hooks_.clock() : 0; }
  std::int64_t week() const;
  void rollDay(Member& m);
  void rollDay(Association& a);
  void markJoined(std::int64_t playerId);

  Hooks hooks_;
  LeagueService& leagues_;
  nlohmann::json guildTable_, rewardTiers_, bossTable_, rewardTable_, stageTable_;
  std::map<std::int64_t, Member> members_;
  std::map<std::int64_t, Association> associations_;
};

}  // namespace devserver
