#pragma once

#include "AssociationService.h"
#include "LeagueService.h"
#include "SampleLineup.h"
#include "ServerRules.h"

#include "battle_guild_war.pb.h"
#include "fight/HeroRecord.h"
#include "pro_battle_record.pb.h"
#include "pro_hero.pb.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

class TableStageBattles;

// The association fort war of the local server, between an association that signed up and its
// opponent (the sample league "月影公會", whose garrisons never march): the eight forts and their
// owners, the players' three teams (set over the game link, each of five pets and a master),
// their action points, the marches (20 s from fort to fort along the map's routes, from 11:00
// to 21:30 of a war day), the fights at the forts they reach and the results, the ranking.
// A fight is the battle engine's, on a seed of the server: the team's five servants against the
// garrison's pets; the battle is kept under the result's replay id until the war day ends, and
// the replay request hands it over. A server without battle tables decides by power and keeps
// no battle.
// War days are Tuesday and Thursday (UTC+8) for an association signed up that week. At 12:30,
// 18:30 and 21:30 of a war day the players of both associations are pushed the fort owners.
//
// Refusals: not a war day or no sign-up ACTIVE_NOT_OPEN; outside the marching hours
// ACTIVE_NOT_OPEN; a route the map lacks, a team that marches or does not exist, a lineup that is
// not five pets with a master or a team that has left its base ERROR_REQ_ID; too few action
// points ERROR_NUMBER; too few diamonds DIAMOND_NOTENOUGH; no purchase left TIME_EXCEED; a
// lineup naming a servant twice or one the player does not hold ERROR_REQ_ID; a replay that is
// not one of the war's kept battles ERROR_REQ_ID.
class GuildWarService {
 public:
  static constexpr int kBlueBase = 1, kRedBase = 5;

  struct Hooks {
    std::function<std::int64_t()> clock;
    // The power of a lineup of the player where no battle tables are loaded.
    std::function<std::int64_t(std::int64_t playerId, const battle_guild_war::WarTeamInfo&)> power;
    std::function<void(std::int64_t playerId, std::uint32_t cmd, const google::protobuf::Message*)> pushTo;
    const TableStageBattles* tables = nullptr;  // null: fights by power, no battles kept
    // The pet a team's servant (a static pet id) fights with; null when the player holds none.
    std::function<const pro_hero::heroProto*(std::int64_t playerId, std::int64_t staticId)> servantOf;
    std::function<std::int64_t()> nextSeed;
    // A player's VIP level, whose st_vip row bounds the day's action-point purchases (none: 0).
    std::function<int(std::int64_t playerId)> vipLevel;
  };
  struct Team {
    battle_guild_war::WarTeam wire;  // number, lineup, vigor, forts, start, cost
  };
  struct Player {
    std::map<int, Team> teams;
    int actionPoints = 0;
    int bought = 0;
    std::int64_t score = 0;
    std::int64_t day = -1;
  };
  struct Fort {
    std::int64_t owner = 0;
    // The defending garrison of the opponent (its name, master, pets, power) while it holds the fort.
    std::string defender;
    std::int64_t defenderMaster = 0, defenderPower = 0;
    SampleLineup defenderLineup;
  };
  struct War {
    std::int64_t blue = 0, red = 0;  // the associations; blue holds fort 1, red fort 5
    std::map<int, Fort> forts;
    std::vector<battle_guild_war::WarResult> results;
    std::map<std::int64_t, pro_battle_record::BattleReplay> battles;  // by replay id
    std::int64_t day = -1;
    int settled = 0;  // settlements of the day already pushed (or past when the war began)
  };

  GuildWarService(Hooks hooks, LeagueService& leagues, AssociationService& associations, const std::string& tablesFolder, const ServerRules& rules);

  // A request of the guild-battle link; false for a command that is not the war's.
  bool handle(std::int64_t playerId, std::uint32_t cmd, std::string_view body, const Send& send);
  // Requests of the game link: the lineup of a team and a purchase of action points.
  bool handleGame(std::int64_t playerId, std::uint32_t cmd, std::string_view body, const Send& send);
  // Ends the marches that have arrived by now (fights, fort owners, results and pushes) and
  // pushes the settlements that fell due.
  void settleMarches();

  // The routes of the map: the forts a team may march to from a fort.
  static const std::vector<int>& routesFrom(int fort);
  War* warOf(std::int64_t guildId);
  Player& player(std::int64_t playerId);
  // The fighters of a player's team: its servants at their positions; empty without battle tables.
  std::vector<fight::HeroRecord> sideOf(std::int64_t playerId, const battle_guild_war::WarTeamInfo& team) const;

 private:
  void data(std::int64_t me, const Send& send);
  void results(std::int64_t me, const Send& send);
  void move(std::int64_t me, std::string_view body, const Send& send);
  void fortTeams(std::int64_t me, std::string_view body, const Send& send);
  void replay(std::int64_t me, std::string_view body, const Send& send);
  void rank(std::int64_t me, const Send& send);
  void setTeam(std::int64_t me, std::string_view body, const Send& send);
  void buyActionPoint(std::int64_t me, std::string_view body, const Send& send);
  void arrive(std::int64_t playerId, Team& team);
  void settle(War& war);
  std::int64_t powerOf(std::int64_t playerId, const battle_guild_war::WarTeamInfo& team) const;
  bool holdsTeam(std::int64_t playerId, const battle_guild_war::WarTeamInfo& team) const;

  std::int64_t now() const { return hooks_.clock ? hooks_.clock() : 0; }
  int secondOfDay() const;
  bool warDay(std::int64_t guildId);
  int campOf(const War& war, std::int64_t guildId) const;
  int baseOf(const War& war, std::int64_t guildId) const;

  Hooks hooks_;
  LeagueService& leagues_;
  AssociationService& associations_;
  nlohmann::json consumeTable_, vipTable_;
  ServerRules rules_;  // the server's own numbers of play
  // The settlements of a war day (seconds of the day, UTC+8), when the fort owners are pushed.
  std::vector<int> settlements_;
  std::map<std::int64_t, War> wars_;        // by either association's id
  std::map<std::int64_t, Player> players_;
  std::int64_t nextReplay_ = 50001;
};

}  // namespace devserver
