/*
 * Runs the sites 101 to 107, which yield an item over time and can be occupied, robbed, protected
 * and left, and opens chests paid for with items. `holders_` keeps the sites of the sample players
 * and `sites_` those of the player; a won rob moves a site from the first to the second, and a
 * site left by the player is free again. A rob needs an earlier `search`, which stores its target
 * in `searched_`. `robFight` decides the battle for both `rob` and `wouldWin`, and `benefitOf`
 * values a site for both `rob` and `leave`. Each command is answered with its own message, which
 * carries a result code wherever the request can be refused.
 */
#include "RemainsService.h"

#include "ItemIds.h"
#include "TeamCheck.h"

#include "TableRows.h"
#include "TableStageBattles.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_formation.pb.h"
#include "pro_lottery.pb.h"

#include <algorithm>
#include <array>
#include <set>

namespace devserver {

namespace {

constexpr int kServants = 5;

// Times are kept as ages in seconds, so the constructor can place them relative to the clock's
// reading at that moment.
struct SampleHolder {
  int domain;
  std::int64_t playerId;
  const char* name;
  int level;
  const char* guild;
  std::int64_t power;
  int master;
  std::int64_t heldFor;       // seconds before the server's start
  std::int64_t protectedFor;  // protection started this long ago (0: none), for 2 hours
};
// Site 101 is free; the others are held by sample players, one of them under protection.
constexpr std::array<SampleHolder, 6> kHolders = {{{102, 43101, "蒼狼", 44, "月影盟", 36000, 2, 5400, 0},
                                                  {103, 43102, "赤鳶", 47, "烈焰堂", 42000, 3, 9000, 1800},
                                                  {104, 43103, "白鷺", 45, "", 30000, 1, 3600, 0},
                                                  {105, 43104, "黑豹", 50, "月影盟", 52000, 4, 12000, 0},
                                                  {106, 43105, "青鸞", 52, "碧水閣", 56000, 2, 7200, 0},
                                                  {107, 43106, "金獅", 55, "烈焰堂", 61000, 3, 10800, 0}}};

// One `prop` for each full ten minutes held, plus the same again for protection time already used
// up. The part of the running protection still ahead is taken off the total first. Held for 9000
// s, with a two-hour protection of 120 minutes begun 1800 s ago: 5400 s are still ahead, so 1800 s
// count, giving 15 + 3 = 18 times `prop`. Both parts are rounded down separately.
std::int64_t benefitOf(std::int64_t now, std::int64_t start, std::int64_t protectStart, int hours, int totalMin, std::int64_t prop) {
  std::int64_t t = totalMin * 60LL;
  if (protectStart != 0) {
    const std::int64_t still = protectStart + hours * 3600LL - now;
    if (still > 0) t -= still;
  }
  // A start later than now counts as no time held, which keeps the yield from going negative.
  if (now < start) start = now;
  t = std::max<std::int64_t>(t, 0);
  return (now - start) / 600 * prop + t / 600 * prop;
}

// The end is exclusive: in the very second the hours run out the site is open again. A start of 0
// means no protection.
bool protectionRuns(std::int64_t start, int hours, std::int64_t now) { return start != 0 && now < start + hours * 3600LL; }

// Hour of the day at UTC+8. Adding a day before the second modulo keeps the result in 0 to 23 even
// for negative times; epoch 46800, 13:00 UTC, gives 21.
int serverHour(std::int64_t epoch) { return static_cast<int>(((epoch + 8 * 3600) % 86400 + 86400) % 86400 / 3600); }

}  // namespace

// `day_` is built from the member `clock_`, as the parameter has been moved from by then, so
// `clock_` must be declared before `day_`.
RemainsService::RemainsService(const pro_common::PlayerInfo& player, const pro_common::VipInfo& vip, PlayerGoods& goods,
                               const std::string& tablesFolder, const ServerRules& rules, std::function<std::int64_t()> clock, Battles battles)
    : player_(player),
      vip_(vip),
      goods_(goods),
      sitesTable_(readTable(tablesFolder, "st_explore")),
      chests_(readTable(tablesFolder, "st_explore_chest")),
      clock_(std::move(clock)),
      battles_(std::move(battles)),
      day_(clock_) {
  robsADay_ = static_cast<int>(rules["remains_robs_a_day"]);
  breakPrice_ = rules["remains_break_diamonds"];
  mostOpenings_ = rules["remains_most_openings"];
  const std::int64_t at = now();
  for (const SampleHolder& sample : kHolders) {
    Holder holder;
    auto& r = holder.record;
    r.set_player_id(sample.playerId);
    r.set_player_name(sample.name);
    r.set_player_level(sample.level);
    r.set_player_icon(1 + static_cast<int>(sample.playerId % 6));
    r.set_guild_name(sample.guild);
    r.set_power(sample.power);
    r.set_master_id(sample.master);
    r.set_start_time(at - sample.heldFor);
    if (sample.protectedFor != 0) {
      r.set_start_buff_time(at - sample.protectedFor);
      // These hours and the total minutes below must describe the same two hours, because
      // `benefitOf` subtracts the time still ahead, worked out from the hours, from the total.
      r.set_protect_hour(2);
      r.set_total_protect_min(120);
    }
    std::vector<std::pair<int, int>> pets;
    // Three pets with ids from 60 to 65, chosen by the site, their levels falling by two: site 102
    // at level 44 gets 60, 61 and 62 at levels 14, 12 and 10. The minimum of 1 guards low sample
    // levels.
    for (int i = 0; i < 3; ++i) pets.push_back({60 + (sample.domain + i) % 6, std::max(1, sample.level - 30 - 2 * i)});
    holder.lineup = SampleLineup::make(sample.playerId, pets);
    holders_[sample.domain] = std::move(holder);
  }
}

const pro_tollgate::ExploreData* RemainsService::site(int domain) const {
  auto found = sites_.find(domain);
  return found == sites_.end() ? nullptr : &found->second;
}

// A site without a table row yields 0, so `benefitOf` gives nothing for it, and robbing or leaving
// it pays nothing.
std::int64_t RemainsService::propOf(int domain) const {
  const auto* row = findRow(sitesTable_, "config_id", domain);
  return row ? number(*row, "prop_number") : 0;
}

// Closed from 21:00 until midnight, server time. Without a clock the sites count as open.
bool RemainsService::closed() const { return clock_ && serverHour(now()) >= 21; }

// Needs a master, exactly `kServants` servants and the check of `namesHeldServants` against the
// servants the player holds. `take` and `robFight` do not check the team again, so their callers
// must.
bool RemainsService::validTeam(const pro_tollgate::DomainTeam& team) const {
  if (team.master_id() == 0 || team.heros_size() != kServants) return false;
  return namesHeldServants(namedServants(team.heros()), 6, [this](std::int64_t staticId) { return goods_.servant(staticId) != nullptr; });
}

bool RemainsService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  using namespace game_cmd;
  if (cmd != CExploreData && cmd != CSearchDomain && cmd != CRobDomain && cmd != CBuyProtect && cmd != CChangeDomainTeam &&
      cmd != CLeaveDomain && cmd != COpenChest)
    return false;
  // The day is looked at only when one of these commands arrives, and before it is carried out, so
  // both the count shown by `data` and the limit in `rob` already belong to the new day.
  if (day_.turned()) robTimes_ = 0;
  if (cmd == CExploreData) data(send);
  if (cmd == CSearchDomain) search(body, send);
  if (cmd == CRobDomain) rob(body, send);
  if (cmd == CBuyProtect) buyProtect(body, send);
  if (cmd == CChangeDomainTeam) changeTeam(body, send);
  if (cmd == CLeaveDomain) leave(body, send);
  if (cmd == COpenChest) openChest(body, send);
  return true;
}

void RemainsService::data(const Send& send) const {
  pro_tollgate::SExploreData answer;
  answer.set_rob_times(robTimes_);
  for (const auto& [domain, record] : sites_) *answer.add_explore_datas() = record;
  send(game_cmd::SExploreData, &answer);
}

// Replaces any record of the site with a fresh one: the yield starts from now and no protection is
// carried over.
void RemainsService::take(int domain, const pro_tollgate::DomainTeam& team) {
  pro_tollgate::ExploreData record;
  record.set_domain_id(domain);
  record.set_start_time(now());
  *record.mutable_team_info() = team;
  sites_[domain] = record;
}

// A free site is occupied at once with the given team; for a held one the holder's record is
// returned and the site becomes the target of the next `rob`. A refused search leaves the earlier
// target in place.
void RemainsService::search(std::string_view body, const Send& send) {
  pro_tollgate::CSearchDomain msg;
  pro_tollgate::SSearchDomain answer;
  auto done = [&](int ret) {
    answer.set_ret(ret);
    send(game_cmd::SSearchDomain, &answer);
  };
  if (!parse(msg, body) || msg.domain_id() < 101 || msg.domain_id() > 107 || !validTeam(msg.team_info()))
    return done(error_message::ERROR_REQ_ID);
  if (closed()) return done(error_message::NOT_IN_OPEN_TIME);
  if (holds(msg.domain_id())) return done(error_message::ERROR_REQ_ID);
  // The limit is checked here and not in `rob`, so a target is only handed out while a place is
  // left for it.
  const int allowed = vip_.vip_level() >= 3 ? 3 : 2;
  if (static_cast<int>(sites_.size()) >= allowed) return done(error_message::TIME_EXCEED);
  auto holder = holders_.find(msg.domain_id());
  if (holder != holders_.end()) {
    searched_ = msg.domain_id();
    *answer.mutable_domain_data() = holder->second.record;
    return done(error_message::SUCCESS);
  }
  // Taking a free site may fill the last place. If the old target stayed, a rob of it could still
  // add a site beyond the limit.
  searched_.reset();
  take(msg.domain_id(), msg.team_info());
  done(error_message::SUCCESS);
}

// Gives nothing when there are no battle tables or the battle cannot be decided. Both sides are
// returned with the outcome because `rob` builds the replay from them, with the same seed.
std::optional<RemainsService::RobFight> RemainsService::robFight(const Holder& holder, const pro_tollgate::DomainTeam& team,
                                                                 std::int64_t seed) const {
  if (!battles_.tables) return std::nullopt;
  // The team the rob names fights, as the detail set it up.
  std::map<int, std::int64_t> servants;
  for (const auto& hero : team.heros()) servants[hero.pos()] = hero.hero_id();
  RobFight fight;
  fight.our = battles_.tables->servantSide(servants, [this](std::int64_t staticId) { return goods_.servant(staticId); });
  fight.theirs = holder.lineup.fighters(*battles_.tables);
  auto outcome = battles_.tables->decideReplayed(fight.our, {fight.theirs}, seed);
  if (!outcome || outcome->result < 0) return std::nullopt;
  fight.outcome = std::move(*outcome);
  return fight;
}

// Foretells a rob with this seed without spending a try or diamonds. Empty means there is no
// holder or no decided battle, which differs from a lost one; a win is an outcome with at least
// one star, as in `rob`.
std::optional<bool> RemainsService::wouldWin(int domain, const pro_tollgate::DomainTeam& team, std::int64_t seed) const {
  const auto holder = holders_.find(domain);
  if (holder == holders_.end()) return std::nullopt;
  const auto fought = robFight(holder->second, team, seed);
  if (!fought) return std::nullopt;
  return !fought->outcome.stars.empty();
}

// All refusals come before anything is spent. Once the battle is decided, the try and the price of
// breaking a protection are gone whether it is won or lost. After a loss the target stays, so it
// can be robbed again without a new search.
void RemainsService::rob(std::string_view body, const Send& send) {
  pro_tollgate::CRobDomain msg;
  pro_tollgate::SRobDomain answer;
  auto done = [&](int ret) {
    answer.set_ret(ret);
    send(game_cmd::SRobDomain, &answer);
  };
  if (!parse(msg, body) || !validTeam(msg.team_info()) || !searched_) return done(error_message::ERROR_REQ_ID);
  if (closed()) return done(error_message::NOT_IN_OPEN_TIME);
  const int domain = *searched_;
  auto holder = holders_.find(domain);
  if (holder == holders_.end()) return done(error_message::DOMAIN_HOLDER_LEFT);
  if (robTimes_ >= robsADay_) return done(error_message::TIME_EXCEED);
  const auto& r = holder->second.record;
  const bool protectedSite = protectionRuns(r.start_buff_time(), r.protect_hour(), now());
  if (protectedSite && !msg.is_destroy_protect()) return done(error_message::ERROR_REQ_ID);
  if (protectedSite && goods_.count(PlayerGoods::kItem, kDiamondItem) < breakPrice_) return done(error_message::DIAMOND_NOTENOUGH);
  const std::int64_t seed = battles_.nextSeed ? battles_.nextSeed() : 1;
  const auto fought = robFight(holder->second, msg.team_info(), seed);
  // The battle is decided before the diamonds and the try are taken, so a battle that cannot be
  // fought costs nothing.
  if (!fought) return done(error_message::CONFIG_ERROR);
  const auto& outcome = fought->outcome;
  if (protectedSite) goods_.add(PlayerGoods::kItem, kDiamondItem, -breakPrice_, send);
  robTimes_ += 1;
  const bool won = !outcome.stars.empty();
  // The stored battle names the holder, whose record a won rob removes.
  *answer.mutable_replay() = battles_.tables->sideReplay(fought->our, fought->theirs, seed, static_cast<int>(outcome.stars.size()),
                                                         player_.name(), r.player_name());
  std::int64_t taken = 0;
  if (won) {
    const std::int64_t b =
        benefitOf(now(), r.start_time(), r.start_buff_time(), r.protect_hour(), r.total_protect_min(), propOf(domain));
    // A tenth, rounded up, so any yield above zero gives at least one: 18 gives 2.
    taken = (b + 9) / 10;
    const auto* row = findRow(sitesTable_, "config_id", domain);
    if (row && taken > 0) goods_.add(PlayerGoods::kItem, number(*row, "prop_id"), taken, send);
    // `r` refers into this entry, so the replay and the yield must be finished before it is
    // erased.
    holders_.erase(holder);
    take(domain, msg.team_info());
    searched_.reset();
  }
  answer.set_rob_success(won);
  answer.set_rob_number(taken);
  done(error_message::SUCCESS);
}

void RemainsService::buyProtect(std::string_view body, const Send& send) {
  pro_tollgate::CBuyProtect msg;
  pro_tollgate::SBuyProtect answer;
  int ret = error_message::SUCCESS;
  // A body that does not parse is treated like a site the player does not hold.
  auto found = parse(msg, body) ? sites_.find(msg.domain_id()) : sites_.end();
  if (found == sites_.end()) {
    ret = error_message::ERROR_REQ_ID;
  } else if (goods_.count(PlayerGoods::kItem, kProtectItem) < 1) {
    ret = error_message::PROP_NOTENOUGH;
  } else {
    auto& s = found->second;
    if (s.start_protect_time() != 0 && serverHour(s.start_protect_time() + s.protect_hour() * 3600LL) >= 21) {
      ret = error_message::NOT_IN_OPEN_TIME;
    } else {
      goods_.add(PlayerGoods::kItem, kProtectItem, -1, send);
      // A running protection grows by an hour from its old start; one that has run out begins
      // again now with a single hour. The total grows by 60 minutes either way, so `benefitOf`
      // still counts the earlier protections. A second hour bought after 30 minutes makes 2 hours
      // and 120 minutes; an hour after the start, 60 minutes are still ahead and 60 count.
      if (protectionRuns(s.start_protect_time(), s.protect_hour(), now())) {
        s.set_protect_hour(s.protect_hour() + 1);
      } else {
        s.set_start_protect_time(now());
        s.set_protect_hour(1);
      }
      s.set_total_protect_min(s.total_protect_min() + 60);
    }
  }
  answer.set_ret(ret);
  send(game_cmd::SBuyProtect, &answer);
}

void RemainsService::changeTeam(std::string_view body, const Send& send) {
  pro_formation::CChangeDomainTeam msg;
  pro_formation::SChangeDomainTeam answer;
  auto found = parse(msg, body) ? sites_.find(msg.domain_id()) : sites_.end();
  const bool ok = found != sites_.end() && validTeam(msg.team_info());
  // Only the team is replaced; the start time and the protection stay, so the yield runs on.
  if (ok) *found->second.mutable_team_info() = msg.team_info();
  answer.set_ret(ok ? error_message::SUCCESS : error_message::ERROR_REQ_ID);
  send(game_cmd::SChangeDomainTeam, &answer);
}

void RemainsService::leave(std::string_view body, const Send& send) {
  pro_tollgate::CLeaveDomain msg;
  pro_tollgate::SLeaveDomain answer;
  auto found = parse(msg, body) ? sites_.find(msg.domain_id()) : sites_.end();
  if (found == sites_.end()) {
    answer.set_ret(error_message::ERROR_REQ_ID);
    return send(game_cmd::SLeaveDomain, &answer);
  }
  const auto& s = found->second;
  const std::int64_t b =
      benefitOf(now(), s.start_time(), s.start_protect_time(), s.protect_hour(), s.total_protect_min(), propOf(s.domain_id()));
  const auto* row = findRow(sitesTable_, "config_id", s.domain_id());
  // Nine tenths, rounded down: 18 gives 16. This must come before the erase below, since `s`
  // refers to the entry being removed.
  if (row && 9 * b / 10 > 0) goods_.add(PlayerGoods::kItem, number(*row, "prop_id"), 9 * b / 10, send);
  sites_.erase(found);
  answer.set_ret(error_message::SUCCESS);
  send(game_cmd::SLeaveDomain, &answer);
}

void RemainsService::openChest(std::string_view body, const Send& send) {
  pro_lottery::COpenChest msg;
  pro_lottery::SOpenChest answer;
  const auto* chest = parse(msg, body) ? findRow(chests_, "index", msg.chest_id()) : nullptr;
  const std::int64_t per = chest ? number(*chest, "cost_prop_number") : 0;
  const std::int64_t key = chest ? number(*chest, "cost_prop") : 0;
  // A cost of zero or less in the table is refused, so no chest opens for free. The limit on
  // `times` also bounds the loop and the size of the answer.
  if (!chest || per <= 0 || msg.times() < 1 || msg.times() > mostOpenings_) {
    answer.set_ret(error_message::ERROR_REQ_ID);
    return send(game_cmd::SOpenChest, &answer);
  }
  if (goods_.count(PlayerGoods::kItem, key) < per * msg.times()) {
    answer.set_ret(error_message::PROP_NOTENOUGH);
    return send(game_cmd::SOpenChest, &answer);
  }
  goods_.add(PlayerGoods::kItem, key, -per * msg.times(), send);
  const int id = msg.chest_id();
  std::int64_t gold = 0, stones = 0, diamonds = 0;
  // Each opening gets its own entry in the answer, while the sums are added to the goods once per
  // item after the loop. Two openings of chest 3 list 3000 gold, 2 of item 30046 and 10 diamonds
  // twice, and add 6000, 4 and 20. Chest 1 gives gold only.
  for (int i = 0; i < msg.times(); ++i) {
    auto* opened = answer.add_chest_rewards();
    *opened->add_rewards() = reward(PlayerGoods::kItem, kGoldItem, 1000LL * id);
    gold += 1000LL * id;
    if (id >= 2) {
      *opened->add_rewards() = reward(PlayerGoods::kItem, 30046, id - 1);
      stones += id - 1;
    }
    if (id == 3) {
      *opened->add_rewards() = reward(PlayerGoods::kItem, kDiamondItem, 10);
      diamonds += 10;
    }
  }
  goods_.add(PlayerGoods::kItem, kGoldItem, gold, send);
  if (stones) goods_.add(PlayerGoods::kItem, 30046, stones, send);
  if (diamonds) goods_.add(PlayerGoods::kItem, kDiamondItem, diamonds, send);
  answer.set_ret(error_message::SUCCESS);
  send(game_cmd::SOpenChest, &answer);
}

}  // namespace devserver
