#pragma once

#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/Team_Data.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace app {

// A lineup as the server keeps it for the war: the master, the linked position and the pets by
// position (one entry per filled position).
struct WarTeamInfo {
  struct Hero {
    std::int64_t hero_id = 0;
    int pos = 0;
    bool operator==(const Hero&) const = default;
  };
  std::int64_t master_id = 0;
  int link_pos = 0;
  std::vector<Hero> heros;
  bool operator==(const WarTeamInfo&) const = default;
};

// One of the player's three war teams.
struct WarTeam {
  int number = 0;
  Define::Guild_War_Team_State state = Define::Guild_War_Team_State::Free;
  int fort_id = 0;  // 0 while it marches
  int from_fort_id = 0, to_fort_id = 0;
  std::int64_t start_time = 0;  // guild-battle server time the march began
  int vigor = Define::Guild_War_Team_Max_Vigor;
  int next_action_use = Define::FIRST_NEXT_ACTION_POINT;
  WarTeamInfo team_info;
};

struct WarFort {
  int fort_id = 0;
  std::int64_t guild_id = 0;  // 0: nobody holds it
  int team_count = 0;
};

struct WarResult {
  std::int64_t replay_id = 0;
  std::string red_player_name, blue_player_name;
  int win_camp = 0, def_camp = 0;
};

// One team in a fort, as the fort info popup lists it.
struct WarFortPlayer {
  std::int64_t guild_id = 0, player_id = 0;
  std::string name;
  std::int64_t power = 0;
  std::int64_t master_id = 0;
  int vigor = 0;
};

// A row of st_guild_battle_fort.
struct WarFortRow {
  int fort_id = 0;
  int weight = 0;
  std::string name;
};

struct WarBuildingInfo {
  WarFortRow cfg;
  std::vector<WarFortPlayer> players;
};

// The association fort war as the war screen keeps it: the player's teams, the opposing
// association, action points and camp, the forts, the results, the guild-battle login and the
// replay picked in the report tab; and the war's shared rules (team state by fort, the camp
// bonus, the candidates of a team, the lineup conversions).
//
// The pass code is a credential: it lives here in memory only and reset() clears it.
class DyGuildWar {
 public:
  static constexpr int kTotalWeight = 8;
  static constexpr int kBlueBase = 1, kRedBase = 5;
  static constexpr int kTeams = 3;
  static constexpr int kMaxNextActionUse = 10;

  struct Services {
    std::function<std::int64_t()> myGuildId;
    std::function<const WarFortRow*(int fort)> fortRow;
    std::function<std::vector<int>()> ownedMasters;           // level high to low, then id
    std::function<std::vector<std::int64_t>()> ownedHeroes;   // pet ids, power high to low
  };

  DyGuildWar() = default;
  explicit DyGuildWar(Services services) : services_(std::move(services)) {}
  void setServices(Services services) { services_ = std::move(services); }

  std::map<int, WarTeam> my_teams;
  std::int64_t enemy_guild_id = 0;
  std::string enemy_guild_name;
  int enemy_guild_flag = 0;
  int action_point = 0;
  int my_camp = static_cast<int>(Define::Guild_War_Camp::CAMP_RED);
  std::map<int, WarFort> fort_infos;
  std::vector<WarResult> my_results;
  std::string pass_code;
  std::string battle_server_ip;
  int battle_server_port = 0;
  std::int64_t target_replay_id = 0;
  std::string target_left_name, target_right_name;

  void reset();

  static WarTeamInfo getTeamData(const WarTeamInfo& team) { return team; }
  static WarTeamInfo teamDataToTeamInfo(const Team_Data& record);
  static Team_Data teamInfoToTeamData(const WarTeamInfo& formation);
  // The state of a team standing at a fort: Move on the way (0), Free at a base, Hold elsewhere.
  static Define::Guild_War_Team_State stateAtFort(int fort_id);
  static bool isBase(int fort_id) { return fort_id == kBlueBase || fort_id == kRedBase; }
  static int getFortId(int camp) { return camp == static_cast<int>(Define::Guild_War_Camp::CAMP_BLUE) ? kBlueBase : kRedBase; }
  // The other camp: blue for red, red for blue, none otherwise.
  static int otherCamp(int camp);

  void setFortInfo(const WarFort& info) { fort_infos[info.fort_id] = info; }
  int getTotalWeight(std::int64_t guild_id) const;
  // The camp's PvP bonus in points, from the share of the map the other side holds.
  int getBattleBuff(int camp) const;
  static int bonusOfWeight(int weight);

  void setTeam(int index, const Team_Data& record, int fort_id);
  // Takes a team of the war state: updates the record of its number (or makes one).
  void addTeam(const WarTeam& team);
  void updateTeaminfo(int number, int vigor, int fort_id);

  std::vector<int> getCanWarMasters(int index) const;
  std::vector<std::int64_t> getCanWarHeroes(int index) const;
  WarBuildingInfo getBuildingInfo(int fort_id, std::vector<WarFortPlayer> teams) const;

  void setResults(const std::vector<WarResult>& results);
  void addResult(const WarResult& result) { my_results.push_back(result); }

  // Which camp an association fights in: the player's for the player's own, the other else.
  int campOfGuild(std::int64_t guild_id) const;
  std::int64_t myGuildId() const { return services_.myGuildId ? services_.myGuildId() : 0; }
  const WarFortRow* fortRow(int fort) const { return services_.fortRow ? services_.fortRow(fort) : nullptr; }

 private:
  Services services_;
};

}  // namespace app
