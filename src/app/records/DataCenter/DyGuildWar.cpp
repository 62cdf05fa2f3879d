/*
 * Keeps the state of the guild war and works out what the war screen derives from it. Teams are
 * stored by number and forts by id; a team's state follows from the fort it stands at, and a
 * camp's bonus from the weights of the forts held by the opposing guild. Fort rows, the player's
 * guild id and the owned masters and pets come from services, whose absence yields null, 0 or an
 * empty list.
 */
#include "app/records/DataCenter/DyGuildWar.h"

#include <algorithm>
#include <set>

namespace app {

// Returns the fields to their initial values, with the camp back at red, and leaves services_ in
// place.
void DyGuildWar::reset() {
  my_teams.clear();
  fort_infos.clear();
  my_results.clear();
  enemy_guild_id = 0;
  enemy_guild_name.clear();
  enemy_guild_flag = 0;
  action_point = 0;
  my_camp = static_cast<int>(Define::Guild_War_Camp::CAMP_RED);
  target_replay_id = 0;
  target_left_name.clear();
  target_right_name.clear();
  pass_code.clear();
  battle_server_ip.clear();
  battle_server_port = 0;
}

WarTeamInfo DyGuildWar::teamDataToTeamInfo(const Team_Data& record) {
  WarTeamInfo info;
  info.master_id = record.master.value_or(0);
  info.link_pos = record.link.value_or(0);
  for (const auto& [pos, id] : record.heroes)
    if (id != 0) info.heros.push_back({id, pos});
  return info;
}

// The reverse of teamDataToTeamInfo(). A master or link of 0 stays unset, which the other
// direction reads back as 0. If two pets share a position, the later one wins.
Team_Data DyGuildWar::teamInfoToTeamData(const WarTeamInfo& formation) {
  Team_Data data;
  if (formation.master_id != 0) data.master = static_cast<int>(formation.master_id);
  if (formation.link_pos != 0) data.link = formation.link_pos;
  for (const auto& h : formation.heros) data.heroes[h.pos] = h.hero_id;
  return data;
}

Define::Guild_War_Team_State DyGuildWar::stateAtFort(int fort_id) {
  // Must be tested before isBase(): 0 is no base, so a marching team would otherwise count as
  // Hold.
  if (fort_id == 0) return Define::Guild_War_Team_State::Move;
  return isBase(fort_id) ? Define::Guild_War_Team_State::Free : Define::Guild_War_Team_State::Hold;
}

int DyGuildWar::otherCamp(int camp) {
  if (camp == static_cast<int>(Define::Guild_War_Camp::CAMP_RED)) return static_cast<int>(Define::Guild_War_Camp::CAMP_BLUE);
  if (camp == static_cast<int>(Define::Guild_War_Camp::CAMP_BLUE)) return static_cast<int>(Define::Guild_War_Camp::CAMP_RED);
  return static_cast<int>(Define::Guild_War_Camp::CAMP_NONE);
}

int DyGuildWar::getTotalWeight(std::int64_t guild_id) const {
  int weight = 0;
  for (const auto& [id, fort] : fort_infos) {
    // Forts nobody holds are skipped even when guild_id is 0, so a player without a guild is not
    // credited with them. A fort without a row adds no weight.
    if (fort.guild_id == 0 || fort.guild_id != guild_id) continue;
    if (const auto* row = fortRow(id)) weight += row->weight;
  }
  return weight;
}

int DyGuildWar::bonusOfWeight(int weight) {
  // The cast avoids integer division, which would turn any share below 1 into 0. Of 8 points, 8
  // give 30, 6 or 7 give 20, 4 or 5 give 10, and 3 give 0.
  const double share = static_cast<double>(weight) / kTotalWeight;
  if (share >= 1) return 30;
  if (share >= 0.7) return 20;
  if (share >= 0.5) return 10;
  return 0;
}

int DyGuildWar::getBattleBuff(int camp) const {
  // The weights are crossed on purpose of the rule: a camp gains from what its opponent holds. If
  // the player's guild holds weight 6, the other camp gets 20.
  const int weight = camp != my_camp ? getTotalWeight(myGuildId()) : getTotalWeight(enemy_guild_id);
  return bonusOfWeight(weight);
}

// Builds a new record, so the vigor, action cost and march fields of an earlier team with this
// number return to their defaults.
void DyGuildWar::setTeam(int index, const Team_Data& record, int fort_id) {
  WarTeam team;
  team.number = index;
  team.state = Define::Guild_War_Team_State::Free;
  team.fort_id = fort_id;
  team.team_info = teamDataToTeamInfo(record);
  my_teams[index] = std::move(team);
}

void DyGuildWar::addTeam(const WarTeam& team) {
  auto& stored = my_teams[team.number];
  stored = team;
  // The state in the incoming team is ignored and worked out again from its fort.
  stored.state = stateAtFort(team.fort_id);
}

void DyGuildWar::updateTeaminfo(int number, int vigor, int fort_id) {
  auto it = my_teams.find(number);
  // An unknown number is ignored; unlike addTeam(), this does not create a team.
  if (it == my_teams.end()) return;
  it->second.vigor = vigor;
  it->second.fort_id = fort_id;
  it->second.state = isBase(fort_id) ? Define::Guild_War_Team_State::Free : Define::Guild_War_Team_State::Hold;
}

std::vector<int> DyGuildWar::getCanWarMasters(int index) const {
  std::set<std::int64_t> taken;
  for (const auto& [n, team] : my_teams)
    if (n != index) taken.insert(team.team_info.master_id);
  std::vector<int> out;
  if (!services_.ownedMasters) return out;
  for (int id : services_.ownedMasters())
    if (!taken.count(id)) out.push_back(id);
  return out;
}

std::vector<std::int64_t> DyGuildWar::getCanWarHeroes(int index) const {
  std::set<std::int64_t> taken;
  for (const auto& [n, team] : my_teams)
    if (n != index)
      for (const auto& h : team.team_info.heros) taken.insert(h.hero_id);
  std::vector<std::int64_t> out;
  if (!services_.ownedHeroes) return out;
  for (auto id : services_.ownedHeroes())
    if (!taken.count(id)) out.push_back(id);
  return out;
}

WarBuildingInfo DyGuildWar::getBuildingInfo(int fort_id, std::vector<WarFortPlayer> teams) const {
  WarBuildingInfo info;
  if (const auto* row = fortRow(fort_id)) info.cfg = *row;
  // Set after the copy so that the id is right even without a row; the weight is then 0 and the
  // name empty.
  info.cfg.fort_id = fort_id;
  info.players = std::move(teams);
  return info;
}

// Replaces the list and keeps the given order. Do not pass my_results itself, since it is emptied
// before the copying starts.
void DyGuildWar::setResults(const std::vector<WarResult>& results) {
  my_results.clear();
  for (const auto& r : results) addResult(r);
}

// An id other than the player's own guild gets the opposing camp, without a check against
// enemy_guild_id.
int DyGuildWar::campOfGuild(std::int64_t guild_id) const {
  return guild_id == myGuildId() ? my_camp : otherCamp(my_camp);
}

}  // namespace app
