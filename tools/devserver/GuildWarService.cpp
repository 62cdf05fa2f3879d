/*
 * Brings the fort war up to the clock whenever settleMarches() runs, which handle() and
 * handleGame() do before they answer. warOf() is the gate for the war requests: it opens an
 * association's war on first use in a day, returns it afterwards and gives null when there is
 * none; player() keeps a player's day in the same way. A team's fort_id carries its state: a fort
 * number while it stands there, 0 while it marches. move() starts a march, arrive() ends it,
 * fights if a garrison is in the way, and stores the outcome that results(), replay() and rank()
 * read.
 */
#include "GuildWarService.h"

#include "ItemIds.h"
#include "TeamCheck.h"

#include "TableRows.h"
#include "TableStageBattles.h"

#include "packages/proto/BattleCmd.h"
#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_guild_fight.pb.h"
#include "pro_tollgate.pb.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <set>

namespace devserver {

namespace {

constexpr std::int64_t kOpponent = LeagueService::kFirstLeagueId + 1;  // "月影公會"
// The camp values sent to the client. The other camp is always found by swapping the two, so a
// third value would break arrive().
constexpr int kCampRed = 1, kCampBlue = 2;
constexpr int kConsumeWar = 106;
constexpr int kPets = 5;

struct Garrison {
  int fort;
  std::int64_t player;
  std::int64_t master;
  std::int64_t power;  // where no battle tables are loaded
  std::vector<std::pair<int, int>> pets;  // static id, level
};
// The opponent's garrisons at the start of a war day: a weak one at 2 (two young pets), a strong
// one at 7 (six grown ones).
const Garrison kGarrisons[] = {{2, 20031, 2, 12000, {{60, 1}, {61, 1}}},
                               {7, 20032, 3, 900000, {{60, 90}, {61, 90}, {62, 90}, {63, 90}, {64, 90}, {65, 90}}}};

}  // namespace

// The tables are read once, so a changed table needs a new service. rules_ has to be filled before
// the loop below reads the settlement minutes from it.
GuildWarService::GuildWarService(Hooks hooks, LeagueService& leagues, AssociationService& associations, const std::string& tablesFolder, const ServerRules& rules)
    : hooks_(std::move(hooks)), leagues_(leagues), associations_(associations) {
  consumeTable_ = readTable(tablesFolder, "st_consume");
  vipTable_ = readTable(tablesFolder, "st_vip");
  rules_ = rules;
  // Minutes of the day become seconds: 750 gives 45000, which is 12:30. settle() and warOf() walk
  // this list by index and stop at the first time still ahead, so the three rules must be in
  // ascending order.
  for (const char* key : {"guild_war_settlement_1_minute", "guild_war_settlement_2_minute", "guild_war_settlement_3_minute"})
    settlements_.push_back(static_cast<int>(rules_[key]) * 60);
}

// Routes have a direction: fort 1 leads to 2, but 2 leads only to 3. No route ends at base 1 or 5.
// A fort without an entry, 0 included, gets the empty list. Both objects are static, so the
// returned reference stays valid.
const std::vector<int>& GuildWarService::routesFrom(int fort) {
  static const std::map<int, std::vector<int>> routes = {{1, {2, 8}}, {2, {3}}, {3, {2, 4, 7}}, {4, {3}},
                                                         {5, {4, 6}}, {6, {7}}, {7, {3, 6, 8}}, {8, {7}}};
  static const std::vector<int> none;
  const auto it = routes.find(fort);
  return it == routes.end() ? none : it->second;
}

// Shifts the epoch seconds to UTC+8 before taking the day's remainder: clock 0 gives 28800, or
// 08:00. A C++ remainder keeps the sign of its left side, so a clock of -30000 gives -1200 and is
// lifted to 85200, or 23:40.
int GuildWarService::secondOfDay() const {
  const std::int64_t s = (now() + 8 * 3600) % 86400;
  return static_cast<int>(s < 0 ? s + 86400 : s);
}

bool GuildWarService::warDay(std::int64_t guildId) {
  const int day = associations_.weekday();
  return (day == 2 || day == 4) && associations_.signedUpForWar(guildId);
}

// The same object is returned until serverDay() changes; then War{} drops the old forts, results
// and battles. The pointer leads into a std::map, so opening another war does not move it, and
// callers compare pointers to learn whether two players share a war.
GuildWarService::War* GuildWarService::warOf(std::int64_t guildId) {
  // These checks come before wars_[guildId], which would otherwise create an entry for a player
  // without an association. The opponent gets null too, so a war is stored under the association
  // that signed up, and that one is blue.
  if (guildId == 0 || guildId == kOpponent || !warDay(guildId)) return nullptr;
  War& war = wars_[guildId];
  const std::int64_t today = serverDay(now());
  if (war.day != today) {
    war = War{};
    war.day = today;
    war.blue = guildId;
    war.red = kOpponent;
    // Just the bases and the garrisoned forts get an entry at the start. Forts 3, 4, 6 and 8 have
    // none until something touches them, so a missing entry has to be read as owner 0 with no
    // garrison.
    war.forts[kBlueBase].owner = war.blue;
    war.forts[kRedBase].owner = war.red;
    for (const auto& g : kGarrisons) {
      Fort& f = war.forts[g.fort];
      f.owner = war.red;
      f.defender = leagues_.card(g.player).name();
      f.defenderMaster = g.master;
      f.defenderLineup = SampleLineup::make(g.player, g.pets);
      // The garrison's power comes from the same source as powerOf() uses for a team with tables
      // loaded, so the two numbers can be compared in arrive().
      f.defenderPower = hooks_.tables ? static_cast<std::int64_t>(hooks_.tables->sidePower(f.defenderLineup.fighters(*hooks_.tables)))
                                      : g.power;
    }
    // A war first looked at late in the day reports only the settlements still to come.
    const int second = secondOfDay();
    while (war.settled < static_cast<int>(settlements_.size()) && second >= settlements_[war.settled]) ++war.settled;
  }
  return &war;
}

// The first call of a day replaces the whole record: teams, purchases and score are lost and the
// action points start again from the rule. A player is known to the ranking and the fort lists
// only once this has made a record.
GuildWarService::Player& GuildWarService::player(std::int64_t playerId) {
  Player& p = players_[playerId];
  const std::int64_t today = serverDay(now());
  if (p.day != today) {
    p = Player{};
    p.actionPoints = static_cast<int>(rules_["guild_war_start_action_points"]);
    p.day = today;
  }
  return p;
}

// Everything that is not blue counts as red; membership is not checked, so pass only an
// association that takes part in this war.
int GuildWarService::campOf(const War& war, std::int64_t guildId) const { return guildId == war.blue ? kCampBlue : kCampRed; }
int GuildWarService::baseOf(const War& war, std::int64_t guildId) const { return guildId == war.blue ? kBlueBase : kRedBase; }

bool GuildWarService::handle(std::int64_t me, std::uint32_t cmd, std::string_view body, const Send& send) {
  // Runs before the command is looked at, so an answer already shows the marches that ended since
  // the last request.
  settleMarches();
  switch (cmd) {
    case battle_cmd::CGvGData: return data(me, send), true;
    case battle_cmd::CResultList: return results(me, send), true;
    case battle_cmd::CMoveTeam: return move(me, body, send), true;
    case battle_cmd::CFortTeams: return fortTeams(me, body, send), true;
    case battle_cmd::CGetGvGReplay: return replay(me, body, send), true;
    case battle_cmd::CGvGPlayerRank: return rank(me, send), true;
    default: return false;
  }
}

bool GuildWarService::handleGame(std::int64_t me, std::uint32_t cmd, std::string_view body, const Send& send) {
  settleMarches();
  if (cmd == game_cmd::CSetGvGTeam) return setTeam(me, body, send), true;
  if (cmd == game_cmd::CBuyActionPoint) return buyActionPoint(me, body, send), true;
  return false;
}

// Without a war the reply still goes out, just empty. Players of the same war are found by
// comparing warOf() pointers, and their teams are listed only while marching; standing teams show
// up in the fort counts alone.
void GuildWarService::data(std::int64_t me, const Send& send) {
  battle_guild_war::SGvGData answer;
  const std::int64_t guild = associations_.guildOf(me);
  if (War* war = warOf(guild)) {
    answer.set_my_camp(campOf(*war, guild));
    const std::int64_t enemy = guild == war->blue ? war->red : war->blue;
    answer.set_enemy_guild_id(enemy);
    const auto* enemyLeague = leagues_.league(enemy);
    answer.set_enemy_guild_name(enemyLeague ? enemyLeague->name : "");
    answer.set_enemy_guild_flag(2);
    Player& mine = player(me);
    answer.set_action_point(mine.actionPoints);
    for (const auto& [n, team] : mine.teams) *answer.add_my_teams() = team.wire;
    for (auto& [id, other] : players_) {
      if (id == me || associations_.guildOf(id) == 0 || warOf(associations_.guildOf(id)) != war) continue;
      for (const auto& [n, team] : other.teams)
        if (team.wire.fort_id() == 0) {
          auto* march = answer.add_other_teams();
          march->set_from_fort_id(team.wire.from_fort_id());
          march->set_to_fort_id(team.wire.to_fort_id());
          march->set_name(leagues_.card(id).name());
          march->set_master_id(team.wire.team_info().master_id());
          march->set_start_time(team.wire.start_time());
          march->set_guild_id(associations_.guildOf(id));
        }
    }
    for (int fort = 1; fort <= 8; ++fort) {
      auto* info = answer.add_fort_infos();
      info->set_fort_id(fort);
      info->set_guild_id(war->forts.count(fort) ? war->forts[fort].owner : 0);
      // The garrison counts as one team, so fort 7 shows 1 at the start of a war. count() is asked
      // before the index so that looking at a fort does not create it.
      int count = war->forts.count(fort) && !war->forts[fort].defender.empty() ? 1 : 0;
      for (auto& [id, p] : players_)
        for (const auto& [n, team] : p.teams)
          if (team.wire.fort_id() == fort && associations_.guildOf(id) != 0 && warOf(associations_.guildOf(id)) == war) ++count;
      info->set_team_count(count);
    }
  }
  send(battle_cmd::SGvGData, &answer);
}

// Results carry names, not player ids, so the player's own fights are picked by the name on the
// card, on either side.
void GuildWarService::results(std::int64_t me, const Send& send) {
  battle_guild_war::SResultList answer;
  if (War* war = warOf(associations_.guildOf(me))) {
    const std::string name = leagues_.card(me).name();
    for (const auto& r : war->results)
      if (r.red_player_name() == name || r.blue_player_name() == name) *answer.add_results() = r;
  }
  send(battle_cmd::SResultList, &answer);
}

// Checks run from the war itself to the hours, the team, the route and then the points. A body
// that does not parse, or a team that is missing or marching, keeps the initial ERROR_REQ_ID.
// Nothing is changed until every check has passed.
void GuildWarService::move(std::int64_t me, std::string_view body, const Send& send) {
  battle_guild_war::CMoveTeam msg;
  battle_guild_war::SMoveTeam answer;
  const std::int64_t guild = associations_.guildOf(me);
  War* war = warOf(guild);
  int ret = error_message::ERROR_REQ_ID;
  if (!war) ret = error_message::ACTIVE_NOT_OPEN;
  else if (parse(msg, body)) {
    Player& mine = player(me);
    auto it = mine.teams.find(msg.number());
    const int second = secondOfDay();
    // The opening minute is included and the closing one is not. This only limits the start: a
    // march begun just before closing still arrives.
    if (second < rules_["guild_war_marches_open_minute"] * 60 || second >= rules_["guild_war_map_closes_minute"] * 60) ret = error_message::ACTIVE_NOT_OPEN;
    else if (it != mine.teams.end() && it->second.wire.fort_id() != 0) {
      auto& team = it->second.wire;
      const auto& routes = routesFrom(team.fort_id());
      const bool fromBase = team.fort_id() == baseOf(*war, guild);
      // The bases are refused by number as well as by route, so adding a route to the map cannot
      // make one a target.
      if (std::find(routes.begin(), routes.end(), msg.tag_fort_id()) == routes.end() || msg.tag_fort_id() == kBlueBase ||
          msg.tag_fort_id() == kRedBase) {
        ret = error_message::ERROR_REQ_ID;
      } else if (fromBase && mine.actionPoints < team.next_action_use()) {
        ret = error_message::ERROR_NUMBER;
      } else {
        // Only leaving the base costs points; going on from a captured fort is free. The price
        // starts at 2 and grows by one per departure up to the rule's limit, so with a limit of 4
        // a team pays 2, 3, 4, 4.
        if (fromBase) {
          mine.actionPoints -= team.next_action_use();
          if (team.next_action_use() < rules_["guild_war_most_next_action_use"]) team.set_next_action_use(team.next_action_use() + 1);
        }
        // The origin is saved before fort_id becomes 0, since arrive() needs it to put the team
        // back if the war is gone by then. The 0 marks the march and start_time times it.
        team.set_from_fort_id(team.fort_id());
        team.set_to_fort_id(msg.tag_fort_id());
        team.set_fort_id(0);
        team.set_start_time(now());
        ret = error_message::SUCCESS;
      }
    }
  }
  answer.set_ret(ret);
  send(battle_cmd::SMoveTeam, &answer);
}

// Arrivals come before settlements, so a fort taken by now is in the notice with its new owner.
// Wars of an earlier day stay in the map until warOf() renews them and must not be reported, hence
// the day check.
void GuildWarService::settleMarches() {
  for (auto& [id, p] : players_)
    for (auto& [n, team] : p.teams)
      if (team.wire.fort_id() == 0 && now() - team.wire.start_time() >= rules_["guild_war_march_seconds"]) arrive(id, team);
  const std::int64_t today = serverDay(now());
  for (auto& [id, war] : wars_)
    if (war.day == today) settle(war);
}

void GuildWarService::settle(War& war) {
  const int second = secondOfDay();
  while (war.settled < static_cast<int>(settlements_.size()) && second >= settlements_[war.settled]) {
    // Counted before anything is sent and even without a push hook, so a settlement is never
    // repeated. If two fell due since the last call, both go out now with the same owners.
    ++war.settled;
    battle_guild_war::SGvGSettlement notice;
    for (const auto& [number, fort] : war.forts) {
      // Bases cannot change hands and unowned forts have nothing to report. An untouched war
      // therefore lists just forts 2 and 7.
      if (number == kBlueBase || number == kRedBase || fort.owner == 0) continue;
      auto* f = notice.add_fort_infos();
      f->set_fort_id(number);
      f->set_guild_id(fort.owner);
    }
    if (!hooks_.pushTo) continue;
    for (std::int64_t guild : {war.blue, war.red})
      for (std::int64_t member : leagues_.membersOf(guild)) hooks_.pushTo(member, battle_cmd::SGvGSettlement, &notice);
  }
}

// Ends one march in one of four ways: back to its origin without a war, straight into an
// undefended or own fort, into the fort after a won fight, or back to base after a lost one. Each
// sets fort_id to a fort, which stops settleMarches() from handling the team again.
void GuildWarService::arrive(std::int64_t playerId, Team& team) {
  const std::int64_t guild = associations_.guildOf(playerId);
  War* war = warOf(guild);
  auto& wire = team.wire;
  if (!war) {
    wire.set_fort_id(wire.from_fort_id());
    return;
  }
  // Indexing creates a fort nobody has reached yet; its empty defender then lets the team in
  // without a fight.
  Fort& fort = war->forts[wire.to_fort_id()];
  if (fort.defender.empty() || fort.owner == guild) {
    fort.owner = guild;
    wire.set_fort_id(wire.to_fort_id());
    return;
  }
  // A fight with the garrison, the team attacking: the battle engine's on a seed of the server,
  // kept for its replay; without battle tables the stronger lineup wins.
  const int camp = campOf(*war, guild);
  const std::string name = leagues_.card(playerId).name();
  battle_guild_war::WarResult result;
  result.set_replay_id(nextReplay_++);
  // Left unset when the engine gave no verdict, which is different from a lost fight: only then
  // does power decide below.
  std::optional<bool> fought;
  const auto ours = sideOf(playerId, wire.team_info());
  const auto theirs = hooks_.tables ? fort.defenderLineup.fighters(*hooks_.tables) : std::vector<fight::HeroRecord>{};
  // Either side is empty when tables or the servant hook are absent, so this test also protects
  // the use of hooks_.tables inside.
  if (!ours.empty() && !theirs.empty()) {
    const std::int64_t seed = hooks_.nextSeed ? hooks_.nextSeed() : result.replay_id();
    // A negative result is not a verdict and leaves the decision to power. Otherwise a win is an
    // outcome with at least one star. The replay is built from the same sides and seed as the
    // decision, so it has to show the same battle.
    if (const auto outcome = hooks_.tables->decideReplayed(ours, {theirs}, seed); outcome && outcome->result >= 0) {
      fought = !outcome->stars.empty();
      war->battles[result.replay_id()] =
          hooks_.tables->sideReplay(ours, theirs, seed, static_cast<int>(outcome->stars.size()), name, fort.defender);
    }
  }
  // A tie goes to the attacker: without tables, power 12000 is enough for the garrison at fort 2.
  const bool won = fought ? *fought : powerOf(playerId, wire.team_info()) >= fort.defenderPower;
  result.set_red_player_name(camp == kCampRed ? name : fort.defender);
  result.set_blue_player_name(camp == kCampBlue ? name : fort.defender);
  // The winner is the attacker's camp or its opposite: a blue attacker (2) that loses gives
  // win_camp 1, and def_camp is 1 as well.
  result.set_win_camp(won ? camp : (camp == kCampRed ? kCampBlue : kCampRed));
  result.set_def_camp(camp == kCampRed ? kCampBlue : kCampRed);
  war->results.push_back(result);
  battle_guild_war::SGvGFightResult notice;
  // The garrison's name and master are copied now because a win clears the fort a few lines
  // further down.
  notice.set_player_id(playerId);
  notice.set_name(fort.defender);
  notice.set_master_id(fort.defenderMaster);
  notice.set_my_master_id(wire.team_info().master_id());
  notice.set_is_win(won);
  notice.set_replay_id(result.replay_id());
  Player& p = player(playerId);
  if (won) {
    p.score += 10;
    // Resetting the fort removes the garrison for the rest of the day, so later teams of the
    // association walk in without a fight.
    fort = Fort{};
    fort.owner = guild;
    wire.set_fort_id(wire.to_fort_id());
  } else {
    // Vigor stops at 0: a loss of 30 takes 20 to 0. The beaten team is at its base at once,
    // without a march back.
    wire.set_vigor(std::max(0, wire.vigor() - static_cast<int>(rules_["guild_war_lost_vigor"])));
    wire.set_fort_id(baseOf(*war, guild));
  }
  if (hooks_.pushTo) hooks_.pushTo(playerId, battle_cmd::SGvGFightResult, &notice);
}

// The garrison comes first, without a player id and with full vigor, since it never tires. Teams
// on the march have fort_id 0 and so are in no fort's list.
void GuildWarService::fortTeams(std::int64_t me, std::string_view body, const Send& send) {
  battle_guild_war::CFortTeams msg;
  battle_guild_war::SFortTeams answer;
  War* war = warOf(associations_.guildOf(me));
  if (war && parse(msg, body)) {
    const Fort& fort = war->forts[msg.fort_id()];
    if (!fort.defender.empty()) {
      auto* t = answer.add_fort_teams();
      t->set_guild_id(fort.owner);
      t->set_name(fort.defender);
      t->set_power(fort.defenderPower);
      t->set_master_id(fort.defenderMaster);
      t->set_vigor(100);
    }
    for (auto& [id, p] : players_)
      for (const auto& [n, team] : p.teams)
        if (team.wire.fort_id() == msg.fort_id() && warOf(associations_.guildOf(id)) == war) {
          auto* t = answer.add_fort_teams();
          t->set_guild_id(associations_.guildOf(id));
          t->set_player_id(id);
          t->set_name(leagues_.card(id).name());
          t->set_power(powerOf(id, team.wire.team_info()));
          t->set_master_id(team.wire.team_info().master_id());
          t->set_vigor(team.wire.vigor());
        }
  }
  send(battle_cmd::SFortTeams, &answer);
}

// Finds only fights the engine decided; one settled by power has a replay id in its result but no
// battle here, and is refused. Any fight of the association's war can be asked for, not just the
// player's own.
void GuildWarService::replay(std::int64_t me, std::string_view body, const Send& send) {
  battle_guild_war::CGetGvGReplay msg;
  battle_guild_war::SGetGvGReplay answer;
  int ret = error_message::ERROR_REQ_ID;
  if (War* war = warOf(associations_.guildOf(me)); war && parse(msg, body)) {
    const auto kept = war->battles.find(msg.replay_id());
    if (kept != war->battles.end()) {
      *answer.mutable_replay() = kept->second;
      ret = error_message::SUCCESS;
    }
  }
  answer.set_ret(ret);
  send(battle_cmd::SGetGvGReplay, &answer);
}

void GuildWarService::rank(std::int64_t me, const Send& send) {
  battle_guild_war::SGvGPlayerRank answer;
  std::vector<std::pair<std::int64_t, std::int64_t>> scores;  // score, player
  War* war = warOf(associations_.guildOf(me));
  if (war)
    for (auto& [id, p] : players_)
      if (associations_.guildOf(id) != 0 && warOf(associations_.guildOf(id)) == war) scores.emplace_back(p.score, id);
  // players_ is ordered by id and the sort is stable, so equal scores stay in id order: players 1,
  // 2 and 3 with 10, 20 and 10 come out as 2, 1, 3.
  std::stable_sort(scores.begin(), scores.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [score, id] : scores) {
    auto* r = answer.add_player_rank();
    const auto card = leagues_.card(id);
    r->set_icon_id(card.hero_id());
    r->set_player_name(card.name());
    r->set_guild_id(associations_.guildOf(id));
    r->set_score(score);
  }
  send(battle_cmd::SGvGPlayerRank, &answer);
}

// Creates or replaces a team that has not set out yet. The stored team is touched only after all
// checks, so a refused lineup leaves the earlier one as it was.
void GuildWarService::setTeam(std::int64_t me, std::string_view body, const Send& send) {
  pro_guild_fight::CSetGvGTeam msg;
  pro_guild_fight::SSetGvGTeam answer;
  const std::int64_t guild = associations_.guildOf(me);
  War* war = warOf(guild);
  int ret = error_message::ERROR_REQ_ID;
  if (!war) ret = error_message::ACTIVE_NOT_OPEN;
  else if (parse(msg, body) && msg.number() >= 1 && msg.number() <= 3 && msg.team_info().heros_size() == kPets &&
           msg.team_info().master_id() != 0 && holdsTeam(me, msg.team_info())) {
    Player& mine = player(me);
    auto it = mine.teams.find(msg.number());
    // A master or servant goes to one war team only.
    bool shared = false;
    for (const auto& [number, other] : mine.teams) {
      // The slot being replaced is skipped, otherwise a team could not keep any of its own
      // servants.
      if (number == msg.number()) continue;
      const auto& info = other.wire.team_info();
      shared = shared || info.master_id() == msg.team_info().master_id();
      for (const auto& mineHero : info.heros())
        for (const auto& asked : msg.team_info().heros()) shared = shared || mineHero.hero_id() == asked.hero_id();
    }
    // Standing at base is not enough: a beaten team is back there too, but its departure has
    // raised the price from 2 to 3, which tells it apart from one that never left.
    const bool untouched = it == mine.teams.end() ||
                           (it->second.wire.fort_id() == baseOf(*war, guild) && it->second.wire.next_action_use() == 2);
    if (untouched && !shared) {
      Team& team = mine.teams[msg.number()];
      team.wire.set_number(msg.number());
      *team.wire.mutable_team_info() = msg.team_info();
      team.wire.set_vigor(100);
      team.wire.set_fort_id(baseOf(*war, guild));
      team.wire.set_from_fort_id(0);
      team.wire.set_to_fort_id(0);
      team.wire.set_start_time(0);
      // This 2 is both the price of the first departure and the mark of an untouched team tested
      // above; change the two together.
      team.wire.set_next_action_use(2);
      ret = error_message::SUCCESS;
    }
  }
  answer.set_ret(ret);
  send(game_cmd::SSetGvGTeam, &answer);
}

// Keyed by position, so if two servants name the same position the later one wins. The servants
// are looked up at the time of the call, so a fight uses the pets as they are on arrival, not as
// they were when the team was set.
std::vector<fight::HeroRecord> GuildWarService::sideOf(std::int64_t playerId, const battle_guild_war::WarTeamInfo& team) const {
  if (!hooks_.tables || !hooks_.servantOf) return {};
  std::map<int, std::int64_t> servants;
  for (const auto& servant : team.heros()) servants[servant.pos()] = servant.hero_id();
  return hooks_.tables->servantSide(servants, [this, playerId](std::int64_t staticId) { return hooks_.servantOf(playerId, staticId); });
}

// Without tables and without a power hook the answer is 0, which loses to both garrisons.
std::int64_t GuildWarService::powerOf(std::int64_t playerId, const battle_guild_war::WarTeamInfo& team) const {
  if (hooks_.tables) return static_cast<std::int64_t>(hooks_.tables->sidePower(sideOf(playerId, team)));
  return hooks_.power ? hooks_.power(playerId, team) : 0;
}

bool GuildWarService::holdsTeam(std::int64_t playerId, const battle_guild_war::WarTeamInfo& team) const {
  // Without the servant hook every servant counts as held, so a server that lacks it can still set
  // teams.
  const auto holds = [this, playerId](std::int64_t staticId) { return !hooks_.servantOf || hooks_.servantOf(playerId, staticId); };
  return namesHeldServants(namedServants(team.heros()), 6, holds);
}

// Works on any day, war or not, but the points last only until player() starts a new day.
void GuildWarService::buyActionPoint(std::int64_t me, std::string_view, const Send& send) {
  pro_tollgate::SBuyActionPoint answer;
  Player& mine = player(me);
  const nlohmann::json* price = nullptr;
  // The price depends on how many were bought today: after two purchases the row with times 3
  // applies. No such row means no further purchase, whatever the VIP level allows.
  for (const auto& row : consumeTable_)
    if (number(row, "type") == kConsumeWar && number(row, "times") == mine.bought + 1) price = &row;
  // The purchases the player's VIP level allows a day, as the purchase prompt counts them.
  const nlohmann::json* vip = findRow(vipTable_, "vip_level", hooks_.vipLevel ? hooks_.vipLevel(me) : 0);
  const std::int64_t allowed = vip ? number(*vip, "buy_action_point_times") : 0;
  int ret = error_message::SUCCESS;
  if (!price || mine.bought >= allowed) ret = error_message::TIME_EXCEED;
  else if (!leagues_.pay(me, kDiamondItem, number(*price, "diamond"), send)) ret = error_message::DIAMOND_NOTENOUGH;
  else {
    ++mine.bought;
    mine.actionPoints += static_cast<int>(rules_["guild_war_bought_action_points"]);
  }
  answer.set_ret(ret);
  send(game_cmd::SBuyActionPoint, &answer);
}

}  // namespace devserver
