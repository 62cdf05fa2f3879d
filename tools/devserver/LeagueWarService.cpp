/*
 * Runs a daily war between leagues from state held in memory: a command enters through handleGame
 * or handleBattle and goes to one handler, which sends one reply. No timer drives the war. The
 * handlers that touch the day's entries or records call rollDay first, and that call drops
 * yesterday's war, pairs the leagues once phase 2 has come and fights the bouts once phase 3 has
 * come. Entries hold each league's fighters and opponent, records hold the fights, and both live
 * for one day. Points by league and claims by player outlast the day and turn over by week.
 */
#include "LeagueWarService.h"

#include "ArenaService.h"
#include "LeagueService.h"
#include "LineupService.h"
#include "TableRows.h"
#include "TableStageBattles.h"

#include "battle_record.pb.h"
#include "packages/proto/BattleCmd.h"
#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_guild_fight.pb.h"

#include <algorithm>
#include <fstream>

namespace devserver {

namespace {

constexpr std::int64_t kDaySeconds = 86400;
// Eight hours in seconds, added to the clock before the day is cut off, so that a day begins at
// midnight UTC+8.
constexpr std::int64_t kZone = 8 * 3600;
// The sample league starts with points between the second and third tier, so that two tiers
// wait to be claimed; other leagues start at the first tier's threshold.
constexpr int kSampleRank = 1250, kSampleWeekMax = 1300, kStartRank = 1000;

// The parse result is not passed on: after a malformed body the fields that were not read keep
// their defaults, and it is left to the handlers' checks of league, tier and record ids to refuse
// the request.
template <class T>
T parsed(std::string_view body) {
  T msg;
  msg.ParseFromArray(body.data(), static_cast<int>(body.size()));
  return msg;
}

// Clock 0 gives 28800, which is 08:00 in UTC+8, and clock 57600 gives 0, the local midnight. The
// remainder takes the sign of the dividend in C++, so a clock of -28801 yields -1 and is lifted to
// 86399.
std::int64_t secondOfDay(std::int64_t now) {
  const std::int64_t s = (now + kZone) % kDaySeconds;
  return s < 0 ? s + kDaySeconds : s;
}

// Takes the values from the sign-up snapshot, so a record shows the fighter as it stood when it
// signed up or last refreshed.
battle_guild_fight::RecordPlayer recordPlayer(const battle_guild_fight::RegPlayer& p) {
  battle_guild_fight::RecordPlayer out;
  out.set_name(p.name());
  out.set_power(p.power());
  out.set_hero_config_id(p.hero_config_id());
  return out;
}

// The other league's view of a record: the result, the first mover and the sides turned round.
battle_guild_fight::ReportNode mirrored(const battle_guild_fight::ReportNode& node) {
  battle_guild_fight::ReportNode out = node;
  // Here 1 means the left side and 2 the right, for the winner as for the first mover. A bout the
  // attacker won and began, stored as 1 and 1, reads 2 and 2 for the defending league once the
  // players are swapped too.
  out.set_win(node.win() == 1 ? 2 : 1);
  out.set_who_first(node.who_first() == 2 ? 1 : 2);
  *out.mutable_left_player() = node.right_player();
  *out.mutable_right_player() = node.left_player();
  return out;
}

}  // namespace

// The argument has been moved from by the time the body runs, so only hooks_ may be read here. A
// missing or malformed table parses to a discarded value instead of throwing. It is then replaced
// by an empty array, with which no tier is found and each claim by a league member is refused.
LeagueWarService::LeagueWarService(Hooks hooks) : hooks_(std::move(hooks)) {
  std::ifstream file(hooks_.tablesFolder + "/st_guild_fight_rank_reward.json");
  tiers_ = nlohmann::json::parse(file, nullptr, false);
  if (!tiers_.is_array()) tiers_ = nlohmann::json::array();
  rules_ = hooks_.rules;
}

// A pinned phase wins over the clock. Otherwise the bounds are tested in rising order, so the rule
// minutes must rise too, and each phase begins exactly on its minute: with an opening minute of
// 600, second 35999 is still phase 0 and second 36000 is phase 1. A missing clock reads as 0.
int LeagueWarService::phase() {
  if (pinned_) return *pinned_;
  const std::int64_t s = secondOfDay(hooks_.clock ? hooks_.clock() : 0);
  if (s < rules_["league_war_opens_minute"] * 60) return 0;
  if (s < rules_["league_war_adjust_minute"] * 60) return 1;
  if (s < rules_["league_war_fight_minute"] * 60) return 2;
  if (s < rules_["league_war_results_minute"] * 60) return 3;
  return 4;
}

// Brings the war up to the present and may be called any number of times. On a new day it clears
// the entries, so a pointer from entryOf must be taken after this call and not before it. Points,
// claims and the record counter are left alone on purpose of their longer life.
void LeagueWarService::rollDay() {
  const std::int64_t today = serverDay(hooks_.clock ? hooks_.clock() : 0);
  if (today != day_) {
    day_ = today;
    entries_.clear();
    records_.clear();
    matched_ = decided_ = false;
  }
  const int p = phase();
  // Pairing must come before deciding, because decide passes over leagues without a peer. When the
  // first call of the day comes in phase 3 or 4, both run here one after the other. The flags keep
  // each to one run a day, even if the phase is pinned back and forth.
  if (p >= 2 && !matched_) matchUp();
  if (p >= 3 && !decided_) decide();
}

// Answers 0 for a player without a league, and the handlers use 0 as that sign throughout.
std::int64_t LeagueWarService::ownLeague(std::int64_t playerId) const {
  const LeagueService::League* league = hooks_.leagues ? hooks_.leagues->leagueOf(playerId) : nullptr;
  return league ? league->id : 0;
}

bool LeagueWarService::chairman(std::int64_t playerId) const {
  LeagueService::Member* m = hooks_.leagues ? hooks_.leagues->member(playerId) : nullptr;
  // League rank 3 is the chairman's; a player who is no member fails the test as well.
  return m && m->rank == 3;
}

// Looks up without inserting, since an entry's mere existence means the league is registered and
// operator[] would create one. The pointer stays good while other leagues are added to the map,
// until rollDay clears it.
LeagueWarService::Entry* LeagueWarService::entryOf(std::int64_t guildId) {
  const auto it = entries_.find(guildId);
  return guildId == 0 || it == entries_.end() ? nullptr : &it->second;
}

bool LeagueWarService::registered(std::int64_t guildId) {
  rollDay();
  return entryOf(guildId) != nullptr;
}

// The ids come in fighting order, which is the order of sign-up until the chairman changes it.
std::vector<std::int64_t> LeagueWarService::fighters(std::int64_t guildId) {
  rollDay();
  std::vector<std::int64_t> ids;
  if (Entry* e = entryOf(guildId))
    for (const Fighter& f : e->fighters) ids.push_back(f.shown.player_id());
  return ids;
}

// Takes a snapshot of the player's card and lineup, which later changes do not reach until the
// member refreshes. The league service must be set; signUp ensures that by calling this only for a
// player whose league has an entry.
LeagueWarService::Fighter LeagueWarService::fighterOf(std::int64_t playerId) const {
  Fighter f;
  const pro_common::PlayerCard card = hooks_.leagues->card(playerId);
  f.shown.set_guild_id(ownLeague(playerId));
  f.shown.set_player_id(playerId);
  f.shown.set_level(card.level());
  f.shown.set_name(card.name());
  f.shown.set_hero_config_id(card.hero_id());
  // Every account of the local server fights with the sample player's lineup.
  if (hooks_.tables && hooks_.lineup) {
    LineupService& lineup = *hooks_.lineup;
    PlayerGoods* goods = hooks_.goods;
    f.side = hooks_.tables->lineupSide([&lineup](int position) { return lineup.slot(position); },
                                       [goods](std::int64_t id) { return goods ? goods->hero(id) : nullptr; });
  }
  // The head is the lineup's first pet where the card names none.
  if (card.hero_id() == 0 && !f.side.empty()) f.shown.set_hero_config_id(f.side.front().hero_id.value_or(0));
  // The card's own power is preferred. Only when it is 0 or less and the tables are present is the
  // power reckoned from the lineup just built, so the side must be filled before this line.
  const std::int64_t power = card.power() > 0 || !hooks_.tables ? card.power()
                                                                : static_cast<std::int64_t>(hooks_.tables->sidePower(f.side));
  f.shown.set_power(power);
  return f;
}

// Pairs the leagues in rising order of id, the order in which the map is walked. The flag is set
// first, so that the early returns below also count as the day's one pairing.
void LeagueWarService::matchUp() {
  matched_ = true;
  std::vector<std::int64_t> waiting;
  for (auto& [id, entry] : entries_)
    if (entry.peer == 0) waiting.push_back(id);
  // Written as i + 1 < size because size - 1 would wrap round for an empty list. With three
  // leagues waiting, the first two meet, the loop stops at i = 2 and the third is left over.
  for (std::size_t i = 0; i + 1 < waiting.size(); i += 2) {
    entries_[waiting[i]].peer = waiting[i + 1];
    entries_[waiting[i + 1]].peer = waiting[i];
  }
  // An even count leaves nobody over. This also covers zero leagues, for which back() below would
  // not be allowed.
  if (waiting.size() % 2 == 0) return;
  // The odd one out meets a league of sample players, fought for by the arena's players.
  const std::int64_t alone = waiting.back();
  std::int64_t opponent = 0;
  // Takes the first of ten consecutive league ids that exists and has not registered today. If
  // there is none, the odd league keeps peer 0, is passed over by decide and its result stays 0.
  for (std::int64_t id = LeagueService::kFirstLeagueId; id < LeagueService::kFirstLeagueId + 10 && opponent == 0; ++id)
    if (id != alone && hooks_.leagues->league(id) && !entries_.count(id)) opponent = id;
  if (opponent == 0) return;
  // This creates an entry, so from here on the opponent counts as registered and has points and
  // records like the others. References into the map stay valid while other entries are looked up
  // or added.
  Entry& theirs = entries_[opponent];
  if (hooks_.arena) {
    const auto& rivals = hooks_.arena->rivals();
    // Stops at the rule's number of fighters or when the arena has no more rivals, whichever comes
    // first. Without an arena the opponent stands with no fighters at all and the war is settled
    // by numbers.
    for (std::size_t i = 0; i < rivals.size() && theirs.fighters.size() < static_cast<std::size_t>(rules_["league_war_opponent_fighters"]); ++i) {
      Fighter f;
      const auto& card = rivals[i].card;
      f.shown.set_guild_id(opponent);
      f.shown.set_player_id(card.player_id());
      f.shown.set_level(card.level());
      f.shown.set_power(card.power());
      f.shown.set_name(card.name());
      f.shown.set_hero_config_id(card.hero_id());
      if (hooks_.tables) f.side = rivals[i].lineup.fighters(*hooks_.tables);
      theirs.fighters.push_back(std::move(f));
    }
  }
  theirs.peer = alone;
  entries_[alone].peer = opponent;
}

// Settles each pair once. The map is walked by rising id, so the league with the lower id of a
// pair is the attacker and the other one the defender.
void LeagueWarService::decide() {
  decided_ = true;
  std::set<std::int64_t> done;
  for (auto& [id, entry] : entries_) {
    // A pair is reached twice in the walk, once from each end; the set of finished ids keeps it
    // from being fought and rewarded a second time.
    if (entry.peer == 0 || done.count(id)) continue;
    // The peer's entry already exists, because matchUp sets peers only between two entries, so
    // this lookup does not grow the map under the loop.
    Entry& other = entries_[entry.peer];
    done.insert(id);
    done.insert(entry.peer);
    int ours = 0, theirs = 0;
    // Fighters beyond the shorter list have no counterpart and do not fight: five against three
    // gives three bouts.
    const std::size_t bouts = std::min(entry.fighters.size(), other.fighters.size());
    for (std::size_t k = 0; k < bouts && hooks_.tables; ++k) {
      const Fighter& a = entry.fighters[k];
      const Fighter& b = other.fighters[k];
      // A bout with an empty lineup is skipped; it scores for neither league and leaves no record.
      if (a.side.empty() || b.side.empty()) continue;
      // Without a seed source the bout's number serves, 1 for the first, so the same lineups are
      // given the same seeds again.
      const std::int64_t seed = hooks_.nextSeed ? hooks_.nextSeed() : static_cast<std::int64_t>(k + 1);
      // The same seed goes to the replay below, so that the recorded fight is the one that gave
      // this result. A bout without an outcome or with a negative result is skipped like one with
      // an empty lineup.
      const auto outcome = hooks_.tables->decideReplayed(a.side, {b.side}, seed);
      if (!outcome || outcome->result < 0) continue;
      const int stars = static_cast<int>(outcome->stars.size());
      Record record;
      record.attacker = id;
      record.defender = entry.peer;
      record.replay = hooks_.tables->sideReplay(a.side, b.side, seed, stars, a.shown.name(), b.shown.name());
      auto* info = record.replay.mutable_info();
      info->set_attacker_hero_configid(a.shown.hero_config_id());
      info->set_defender_hero_configid(b.shown.hero_config_id());
      info->set_force_first(0);
      // The attacker has won exactly when the outcome carries at least one star; the league's
      // score below goes by the same test.
      record.left.set_win(stars > 0 ? 1 : 2);
      // With no side forced first, the side of the greater power moves first (the attacker on a tie).
      record.left.set_who_first(record.replay.defender_power() > record.replay.attacker_power() ? 2 : 1);
      // The counter is not reset with the day, so an id is not used again while the service lives
      // and a stale id cannot open another day's record.
      record.left.set_battle_record_id(nextRecordId_++);
      *record.left.mutable_left_player() = recordPlayer(a.shown);
      *record.left.mutable_right_player() = recordPlayer(b.shown);
      (stars > 0 ? ours : theirs) += 1;
      records_.push_back(std::move(record));
    }
    // Without fights the league with more fighters wins; a tie goes to the defenders.
    const bool won = bouts > 0 && hooks_.tables ? ours > theirs : entry.fighters.size() > other.fighters.size();
    entry.win = won ? 1 : 2;
    other.win = won ? 2 : 1;
    // Fetching the points first turns the week over if needed, so the gain counts for the current
    // week. A gain of 100 takes the sample league from 1250 to 1350 and its week's best from 1300
    // to 1350. The loser's points stay as they are.
    Points& winner = pointsOf(won ? id : entry.peer);
    winner.rank += static_cast<int>(rules_["league_war_win_points"]);
    winner.weekMax = std::max(winner.weekMax, winner.rank);
  }
}

// Sums up a league for the match-up from its sign-up snapshots; a league without an entry shows
// zero power and no fighters. The league service must be set, which holds for a caller whose own
// league was found.
battle_guild_fight::FightGuild LeagueWarService::side(std::int64_t guildId) {
  battle_guild_fight::FightGuild g;
  g.set_guild_id(guildId);
  if (const LeagueService::League* league = hooks_.leagues->league(guildId)) {
    g.set_guild_name(league->name);
    g.set_guild_level(league->level);
  }
  std::int64_t power = 0;
  int count = 0;
  if (Entry* e = entryOf(guildId))
    for (const Fighter& f : e->fighters) {
      power += f.shown.power();
      ++count;
    }
  g.set_guild_power(power);
  g.set_guild_reg_num(count);
  return g;
}

// Creates the points on first use and turns the week over on access. A week is a block of seven
// server days counted from day 0. At the turn the week's best falls back to the present points,
// not to zero: 1350 points with a best of 1400 start the new week with a best of 1350.
LeagueWarService::Points& LeagueWarService::pointsOf(std::int64_t guildId) {
  const std::int64_t week = serverDay(hooks_.clock ? hooks_.clock() : 0) / 7;
  auto [it, fresh] = points_.try_emplace(guildId);
  Points& p = it->second;
  if (fresh) {
    const bool sample = guildId == LeagueService::kFirstLeagueId;
    p.rank = sample ? kSampleRank : kStartRank;
    p.weekMax = sample ? kSampleWeekMax : kStartRank;
    p.week = week;
  }
  if (p.week != week) {
    p.week = week;
    p.weekMax = p.rank;
  }
  return p;
}

int LeagueWarService::rankPoints(std::int64_t guildId) { return pointsOf(guildId).rank; }

// A first call creates an empty set. When the stored week is not the current one, the set is
// emptied, which makes the tiers claimable again. The reference points into the map, so an insert
// through it is kept.
std::set<int>& LeagueWarService::claimedOf(std::int64_t playerId) {
  const std::int64_t week = serverDay(hooks_.clock ? hooks_.clock() : 0) / 7;
  auto& [claimWeek, tiers] = claimed_[playerId];
  if (claimWeek != week) {
    claimWeek = week;
    tiers.clear();
  }
  return tiers;
}

// Packs the claimed tiers into bits, tier n at bit n - 1: tiers 1 and 3 give 1 + 4 = 5. The limit
// of 30 keeps the shift within the positive range of an int.
int LeagueWarService::rewarded(std::int64_t playerId) {
  int bits = 0;
  for (int tierId : claimedOf(playerId))
    if (tierId >= 1 && tierId <= 30) bits |= 1 << (tierId - 1);
  return bits;
}

// The pointer leads into the table loaded by the constructor, which is not changed afterwards, so
// it can be held for the length of a request.
const nlohmann::json* LeagueWarService::tier(int configId) const {
  for (const auto& row : tiers_)
    if (row.value("config_id", 0) == configId) return &row;
  return nullptr;
}

std::vector<pro_red_point::RedPointData> LeagueWarService::redPoints(std::int64_t playerId) {
  rollDay();
  const std::int64_t guild = ownLeague(playerId);
  bool canSign = false, canClaim = false;
  // Signing up is possible only for a registered league, in phase 1 and for a member not yet on
  // its list, the same conditions signUp sets.
  if (Entry* e = entryOf(guild); e && phase() == 1)
    canSign = std::none_of(e->fighters.begin(), e->fighters.end(),
                           [playerId](const Fighter& f) { return f.shown.player_id() == playerId; });
  if (guild != 0) {
    const int best = pointsOf(guild).weekMax;
    const std::set<int>& claimed = claimedOf(playerId);
    // One reached and unclaimed tier is enough. It is measured by the week's best, as in claim, so
    // the point and the refusal agree; the league need not be registered today.
    for (const auto& row : tiers_)
      if (best >= row.value("guild_rank", 0) && !claimed.count(row.value("config_id", 0))) canClaim = true;
  }
  // Both points are returned whether lit or not, so the answer also says when one is out.
  std::vector<pro_red_point::RedPointData> points(2);
  points[0].set_type(pro_enum::GUILD_FIGHT_CAN_REG);
  points[0].set_have_red_point(canSign);
  points[1].set_type(pro_enum::GUILD_FIGHT_CAN_REWARD);
  points[1].set_have_red_point(canClaim);
  return points;
}

// True means the command belongs here, even if the request itself was refused in its reply; false
// leaves it to the caller.
bool LeagueWarService::handleGame(std::int64_t me, std::uint32_t cmd, std::string_view body, const Send& send) {
  switch (cmd) {
    case game_cmd::CGetActiveOpenStatus: openStatus(me, send); return true;
    case game_cmd::CGuildReg: registerLeague(me, send); return true;
    case game_cmd::CGuildPlayerReg: signUp(me, false, send); return true;
    case game_cmd::CUpdateRegPlayerTeam: signUp(me, true, send); return true;
    case game_cmd::CGetGuildRankRewardData: rankData(me, send); return true;
    case game_cmd::CGetGuildRankReward: claim(me, body, send); return true;
    default: return false;
  }
}

// The player is taken from the session, while the league named in a body is only compared with
// that player's own.
bool LeagueWarService::handleBattle(const GuildBattleServer::Session& from, std::uint32_t cmd, std::string_view body,
                                    const Send& send) {
  const std::int64_t me = from.playerId;
  switch (cmd) {
    case battle_cmd::CIsGuildReg: isRegistered(me, body, send); return true;
    case battle_cmd::CGetRegPlayerList: registeredList(me, body, send); return true;
    case battle_cmd::CChangeRegPlayerList: reorder(me, body, send); return true;
    case battle_cmd::CGetFightAgainstGuildInfo: matchInfo(me, body, send); return true;
    case battle_cmd::CGuildFightBattleRecord: records(me, body, send); return true;
    case battle_cmd::CGetRecordReplay: replay(me, body, send); return true;
    default: return false;
  }
}

void LeagueWarService::openStatus(std::int64_t me, const Send& send) {
  const std::int64_t now = hooks_.clock ? hooks_.clock() : 0;
  // The start of the current UTC+8 day plus the opening minute: asked at 08:00 with a 10:00
  // opening, it is two hours ahead.
  std::int64_t opens = now - secondOfDay(now) + rules_["league_war_opens_minute"] * 60;
  const bool open = phase() > 0;
  // By the clock alone, phase 0 means the opening is still to come. Only a phase pinned to 0 can
  // bring a past opening here, and then tomorrow's is announced.
  if (!open && opens <= now) opens += kDaySeconds;
  pro_guild_fight::SGetActiveOpenStatus answer;
  answer.set_is_open(open);
  answer.set_open_time(opens);
  answer.set_guild_id(ownLeague(me));
  send(game_cmd::SGetActiveOpenStatus, &answer);
}

void LeagueWarService::registerLeague(std::int64_t me, const Send& send) {
  rollDay();
  const std::int64_t guild = ownLeague(me);
  int ret = error_message::SUCCESS;
  // The order decides which code is sent: no league comes first, then a wrong rank or a second
  // registration, and the phase last.
  if (guild == 0) ret = error_message::GUILD_NOT_EXIST;
  else if (!chairman(me) || entryOf(guild)) ret = error_message::ERROR_REQ_ID;
  else if (phase() != 1) ret = error_message::ACTIVE_NOT_OPEN;
  // Naming the key creates the empty entry, and that is the whole registration.
  if (ret == error_message::SUCCESS) entries_[guild];
  pro_guild_fight::SGuildReg answer;
  answer.set_ret(ret);
  send(game_cmd::SGuildReg, &answer);
}

void LeagueWarService::signUp(std::int64_t me, bool refresh, const Send& send) {
  rollDay();
  // Taken after rollDay, which may have cleared the map. A null entry covers both a player without
  // a league and a league that has not registered, told apart below.
  Entry* entry = entryOf(ownLeague(me));
  int ret = error_message::SUCCESS;
  if (!entry) ret = ownLeague(me) == 0 ? error_message::GUILD_NOT_EXIST : error_message::ERROR_REQ_ID;
  else if (phase() != 1) ret = error_message::ACTIVE_NOT_OPEN;
  if (ret == error_message::SUCCESS) {
    auto it = std::find_if(entry->fighters.begin(), entry->fighters.end(),
                           [me](const Fighter& f) { return f.shown.player_id() == me; });
    // Signing up needs the member absent from the list and refreshing needs them on it, so a
    // mismatch is refused. A refresh overwrites the fighter in place and keeps its turn in the
    // order, while a new fighter goes last.
    if (refresh != (it != entry->fighters.end())) ret = error_message::ERROR_REQ_ID;
    else if (refresh) *it = fighterOf(me);
    else entry->fighters.push_back(fighterOf(me));
  }
  if (refresh) {
    pro_guild_fight::SUpdateRegPlayerTeam answer;
    answer.set_ret(ret);
    send(game_cmd::SUpdateRegPlayerTeam, &answer);
  } else {
    pro_guild_fight::SGuildPlayerReg answer;
    answer.set_ret(ret);
    send(game_cmd::SGuildPlayerReg, &answer);
  }
}

void LeagueWarService::rankData(std::int64_t me, const Send& send) {
  rollDay();
  pro_guild_fight::SGetGuildRankRewardData answer;
  // A player without a league gets the reply with its fields unset, as it has no result code
  // filled in here.
  if (const std::int64_t guild = ownLeague(me)) {
    const Points& p = pointsOf(guild);
    answer.set_guild_rank(p.rank);
    answer.set_week_max_rank(p.weekMax);
    answer.set_rewarded(rewarded(me));
  }
  send(game_cmd::SGetGuildRankRewardData, &answer);
}

void LeagueWarService::claim(std::int64_t me, std::string_view body, const Send& send) {
  rollDay();
  const auto msg = parsed<pro_guild_fight::CGetGuildRankReward>(body);
  const std::int64_t guild = ownLeague(me);
  const nlohmann::json* row = tier(msg.config_id());
  int ret = error_message::SUCCESS;
  if (guild == 0) ret = error_message::GUILD_NOT_EXIST;
  else if (!row || msg.config_id() < 1 || msg.config_id() > 30) ret = error_message::ERROR_REQ_ID;
  else if (claimedOf(me).count(msg.config_id())) ret = error_message::REWARD_HAS_BEEN_GOT;
  else if (pointsOf(guild).weekMax < row->value("guild_rank", 0)) ret = error_message::LEVEL_NOTENOUGH;
  if (ret == error_message::SUCCESS) {
    // The claim is noted for whoever makes it, but goods are handed out only to the sample player,
    // whose purse is the one the service holds.
    claimedOf(me).insert(msg.config_id());
    for (int slot = 1; slot <= 4 && me == hooks_.samplePlayer && hooks_.goods; ++slot) {
      const std::string n = std::to_string(slot);
      // The table's item columns are numbered 1 to 4, and a column missing from the row is passed
      // over rather than ending the loop.
      if (!row->contains("item_id" + n)) continue;
      pro_common::RewardInfo reward;
      reward.set_reward_type(row->value("item_type" + n, 1));
      reward.set_item_id(row->value("item_id" + n, 0));
      reward.set_number(row->value("item_number" + n, 0));
      hooks_.goods->give(reward, send);
    }
  }
  pro_guild_fight::SGetGuildRankReward answer;
  answer.set_ret(ret);
  // Read after the insert, so a successful claim is already in the bits; a refused one returns the
  // bits unchanged.
  answer.set_rewarded(rewarded(me));
  send(game_cmd::SGetGuildRankReward, &answer);
}

void LeagueWarService::isRegistered(std::int64_t me, std::string_view body, const Send& send) {
  rollDay();
  const auto msg = parsed<battle_guild_fight::CIsGuildReg>(body);
  const std::int64_t own = ownLeague(me);
  battle_guild_fight::SIsGuildReg answer;
  // The phase is told even when the league asked about is refused, since it is the same for all
  // leagues.
  answer.set_time_status(phase());
  if (own == 0 || msg.guild_id() != own) {
    answer.set_ret(error_message::ERROR_REQ_ID);
    answer.set_is_reg(false);
  } else {
    answer.set_ret(error_message::SUCCESS);
    answer.set_is_reg(entryOf(own) != nullptr);
  }
  send(battle_cmd::SIsGuildReg, &answer);
}

void LeagueWarService::registeredList(std::int64_t me, std::string_view body, const Send& send) {
  rollDay();
  const auto msg = parsed<battle_guild_fight::CGetRegPlayerList>(body);
  battle_guild_fight::SGetRegPlayerList answer;
  const std::int64_t own = ownLeague(me);
  // Another league's id, or a league that has not registered, gets an empty list.
  if (Entry* e = own != 0 && msg.guild_id() == own ? entryOf(own) : nullptr)
    for (const Fighter& f : e->fighters) *answer.add_reg_player_data() = f.shown;
  send(battle_cmd::SGetRegPlayerList, &answer);
}

// Checks a new order by taking each named fighter out of a copy of the list. The entry itself is
// replaced only at the end, so a refused order leaves it untouched.
void LeagueWarService::reorder(std::int64_t me, std::string_view body, const Send& send) {
  rollDay();
  const auto msg = parsed<battle_guild_fight::CChangeRegPlayerList>(body);
  const std::int64_t own = ownLeague(me);
  Entry* e = own != 0 && msg.guild_id() == own ? entryOf(own) : nullptr;
  int ret = error_message::SUCCESS;
  if (!e || !chairman(me)) ret = error_message::ERROR_REQ_ID;
  else if (phase() != 2) ret = error_message::ACTIVE_NOT_OPEN;
  std::vector<Fighter> order;
  if (ret == error_message::SUCCESS) {
    std::vector<Fighter> left = e->fighters;
    for (std::int64_t id : msg.player_id()) {
      auto it = std::find_if(left.begin(), left.end(), [id](const Fighter& f) { return f.shown.player_id() == id; });
      if (it == left.end()) break;
      order.push_back(std::move(*it));
      left.erase(it);
    }
    // With fighters 1, 2 and 3, the order 3, 1 leaves 2 over and is refused. 3, 1, 2, 2 empties
    // the list but stops at the second 2, so three fighters were placed for four names, and it is
    // refused as well.
    if (!left.empty() || order.size() != static_cast<std::size_t>(msg.player_id_size())) ret = error_message::ERROR_REQ_ID;
  }
  if (ret == error_message::SUCCESS) e->fighters = std::move(order);
  battle_guild_fight::SChangeRegPlayerList answer;
  answer.set_ret(ret);
  send(battle_cmd::SChangeRegPlayerList, &answer);
}

void LeagueWarService::matchInfo(std::int64_t me, std::string_view body, const Send& send) {
  rollDay();
  const auto msg = parsed<battle_guild_fight::CGetFightAgainstGuildInfo>(body);
  const std::int64_t own = ownLeague(me);
  battle_guild_fight::SGetFightAgainstGuildInfo answer;
  if (Entry* e = own != 0 && msg.guild_id() == own ? entryOf(own) : nullptr) {
    *answer.mutable_our_guild() = side(own);
    // Peer id 0 says that no opponent is known, either because pairing has not run or because none
    // was found. The result likewise stays 0 until the war is decided.
    if (e->peer != 0) *answer.mutable_peer_guild() = side(e->peer);
    else answer.mutable_peer_guild()->set_guild_id(0);
    answer.set_win(e->win);
  }
  send(battle_cmd::SGetFightAgainstGuildInfo, &answer);
}

void LeagueWarService::records(std::int64_t me, std::string_view body, const Send& send) {
  rollDay();
  const auto msg = parsed<battle_guild_fight::CGuildFightBattleRecord>(body);
  const std::int64_t own = ownLeague(me);
  battle_guild_fight::SGuildFightBattleRecord answer;
  if (own == 0 || msg.guild_id() != own) {
    answer.set_ret(error_message::ERROR_REQ_ID);
  } else {
    answer.set_ret(error_message::SUCCESS);
    // Each fight is stored once, from the attacker's side, and turned round for a defender as it
    // is sent.
    for (const Record& r : records_) {
      if (r.attacker == own) *answer.add_report_node() = r.left;
      else if (r.defender == own) *answer.add_report_node() = mirrored(r.left);
    }
  }
  send(battle_cmd::SGuildFightBattleRecord, &answer);
}

void LeagueWarService::replay(std::int64_t me, std::string_view body, const Send& send) {
  rollDay();
  const auto msg = parsed<battle_record::CGetRecordReplay>(body);
  const std::int64_t own = ownLeague(me);
  battle_record::SGetRecordReplay answer;
  // Starts as a refusal and changes only on a match, so an unknown record and one between two
  // other leagues get the same answer.
  answer.set_ret(error_message::ERROR_REQ_ID);
  for (const Record& r : records_)
    if (r.left.battle_record_id() == msg.battle_record_id() && own != 0 && (r.attacker == own || r.defender == own)) {
      answer.set_ret(error_message::SUCCESS);
      *answer.mutable_replay() = r.replay;
    }
  send(battle_cmd::SGetRecordReplay, &answer);
}

}  // namespace devserver
