/*
 * Runs two kinds of boss fights that share one set of messages: raiders, whose battles are decided
 * here on the server, and attackers, whose battles the client fights and reports. Raiders cost
 * tickets and bring points towards reward rows; attackers cost crystals, which come back with
 * time, and bring honour towards daily marks. handle first brings the day and the crystals up to
 * date and then dispatches. An attacker fight spans two calls: startAttacker remembers the id in
 * fighting_, and ended settles it.
 */
#include "RaiderService.h"

#include "LineupService.h"
#include "ServerRules.h"
#include "TableRows.h"
#include "TableStageBattles.h"

#include "fight/BattleEnums.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_item.pb.h"

#include <algorithm>
#include <cmath>

namespace devserver {

namespace {

// The upper bound of rewardClass, and with it of the level that reachable looks for: 28 + 5 * 13 =
// 93.
constexpr int kClasses = 13;
constexpr std::int64_t kOwnRaider = 7001;
constexpr std::int64_t kFriendRaider = 7002;

void fill(pro_strike::StrikeData& out, const RaiderService::Raider& raider) {
  out.set_strike_id(raider.strike_id);
  out.set_config_id(raider.config_id);
  out.set_cur_hp(raider.hp);
  out.set_total_hp(raider.total);
  out.set_run_time(raider.run_end);
  out.set_own_player_name(raider.finder);
  out.set_is_shared(raider.shared);
  out.set_play_times(raider.play_times);
}

}  // namespace

RaiderService::RaiderService(const pro_common::PlayerInfo& player, PlayerGoods& goods, const std::string& tablesFolder, const ServerRules& rules,
                             std::function<std::int64_t()> clock, Battles battles, std::function<bool()> inLeague)
    : player_(player),
      goods_(goods),
      clock_(std::move(clock)),
      battles_(std::move(battles)),
      inLeague_(std::move(inLeague)),
      strikes_(readTable(tablesFolder, "st_monster_strike")),
      rewards_(readTable(tablesFolder, "st_strike_reward")),
      rewardLists_(readTable(tablesFolder, "st_reward")),
      groups_(readTable(tablesFolder, "st_monster_group")),
      monsters_(readTable(tablesFolder, "st_monster")),
      heroes_(readTable(tablesFolder, "st_hero")),
      day_(clock_) {
  runSeconds_ = rules["raider_run_seconds"];
  crystalCap_ = static_cast<int>(rules["raider_crystal_cap"]);
  recoverSeconds_ = std::max<std::int64_t>(1, rules["raider_crystal_seconds"]);
  attackerSeconds_ = rules["raider_attacker_seconds"];
  // Both damage rules are divisors later on, so they are held at 1 or more to keep a zero in the
  // rules from dividing by zero.
  damagePerPoint_ = std::max<std::int64_t>(1, rules["raider_damage_per_point"]);
  damagePerHonour_ = std::max<std::int64_t>(1, rules["raider_damage_per_honour"]);
  honourPerQuality_ = rules["raider_honour_per_quality"];
  courage_ = rules["raider_courage_per_attack"];
  fullTickets_ = rules["raider_full_attack_tickets"];
  cheapFrom_ = static_cast<int>(rules["raider_cheap_from_hour"]);
  cheapTo_ = static_cast<int>(rules["raider_cheap_to_hour"]);
  doubleFrom_ = static_cast<int>(rules["raider_double_from_hour"]);
  doubleTo_ = static_cast<int>(rules["raider_double_to_hour"]);
  // The sample world: a raider the player found on the campaign and one a friend shared.
  own_ = Raider{kOwnRaider, 1, 30000, 30000, clock_() + runSeconds_, player_.name(), false, 0};
  friend_ = Raider{kFriendRaider, 2, 42000, 60000, clock_() + runSeconds_ / 2, "蒼月", true, 3};
  points_ = 150;
  // The hub's attackers: one never fought, one fought and nearly down, one from the association.
  lastRecover_ = clock_() - 1800;
  addAttacker(4, true, 900);
  // The reference points into the attackers' list, so it is used up before the next addAttacker
  // call appends to that list.
  auto& fought = addAttacker(2, true, 2400);
  fought.set_play_times(1);
  // At least 1 point stays, because an attacker with an empty bar and no further bars counts as
  // defeated.
  fought.set_cur_hp(std::max<std::int64_t>(1, fought.cur_hp() / 10));
  fought.set_cur_hp_strip(0);
  addAttacker(3, false, 1200).set_is_shared(true);
}

bool RaiderService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  // This first switch only filters, so a command of another service neither rolls the day nor
  // moves the crystals.
  switch (cmd) {
    case game_cmd::CStrikeData:
    case game_cmd::CStartStrike:
    case game_cmd::CShareStrike:
    case game_cmd::CFetchStrikeReward:
    case game_cmd::CFastFetchStrikeReward:
    case game_cmd::CSharedStrikeData:
    case game_cmd::CFinishStrike:
    case game_cmd::CUseProp: break;
    default: return false;
  }
  // Both run before any handler so that honour and crystals are current when they are checked or
  // sent.
  rollDay();
  recover();
  switch (cmd) {
    case game_cmd::CStrikeData: return data(body, send), true;
    case game_cmd::CStartStrike: {
      pro_strike::CStartStrike msg;
      const bool parsed = parse(msg, body);
      // The raiders name the kind of attack; the hub's attackers start a battle of their own.
      if (!parsed || msg.has_type()) {
        attack(msg, send);
      } else {
        startAttacker(msg, send);
      }
      return true;
    }
    case game_cmd::CShareStrike: {
      pro_strike::CShareStrike msg;
      parse(msg, body);
      // Both kinds are shared with the same command; only the id of the player's own raider leads
      // to shareRaider.
      if (own_ && own_->strike_id == msg.strike_id()) shareRaider(msg, send);
      else shareAttacker(msg, send);
      return true;
    }
    case game_cmd::CFetchStrikeReward: {
      pro_strike::CFetchStrikeReward msg;
      parse(msg, body);
      // A request with an honour value and no config id claims an honour reward; any other names a
      // row of the points rewards.
      if (msg.has_honor() && !msg.has_config_id()) claimHonorReward(msg, send);
      else fetch(msg, send);
      return true;
    }
    case game_cmd::CFastFetchStrikeReward: return fetchAll(send), true;
    case game_cmd::CSharedStrikeData: return sharedList(send), true;
    case game_cmd::CFinishStrike: return roll(body, send), true;
    default: return useCrystalItem(body, send);  // CUseProp
  }
}

// Honour and its claimed marks are cleared together, so the same rewards can be earned again on
// the new day. Points and claimed rows are left as they are.
void RaiderService::rollDay() {
  if (!day_.turned()) return;
  honor_ = 0;
  honorMarks_ = 0;
}

// One reply for both screens: the raider the request names, the points and claimed rows, and
// the attackers' crystals, honour rewards and own list.
void RaiderService::data(std::string_view body, const Send& send) {
  pro_strike::CStrikeData msg;
  parse(msg, body);
  pro_strike::SStrikeData answer;
  const std::optional<Raider>& shown = msg.is_self() ? own_ : friend_;
  // A raider that is down or out of time leaves the field unset, as does the friend's one while it
  // is not shared.
  if (shown && live(shown->strike_id) && (msg.is_self() || shown->shared)) fill(*answer.mutable_strike(), *shown);
  answer.set_points(points_);
  answer.set_honor(honor_);
  answer.set_reward_class(rewardClass());
  for (int id : claimed_) answer.add_get_reward(id);
  answer.set_max_damage(maxDamage_);
  answer.set_crystal(crystal_);
  answer.set_last_crystal_recover_time(lastRecover_);
  answer.set_honor_reward_marks(honorMarks_);
  for (const auto& a : attackers_)
    if (a.own && alive(a)) *answer.add_self_strikes() = a.record;
  send(game_cmd::SStrikeData, &answer);
}

// ---- the raiders ----

int RaiderService::rewardClass() const { return std::clamp((player_.level() - 28) / 5, 1, kClasses); }

// The hour of the day at UTC+8: a clock of 0 gives 28800 / 3600 = 8. The second modulo keeps the
// hour within 0 to 23 for a negative time too, as % keeps the sign of its left side.
int RaiderService::serverHour() const {
  const std::int64_t shifted = clock_() + 8 * 3600;
  return static_cast<int>((shifted % 86400 + 86400) % 86400 / 3600);
}

// Finds a raider that can still be fought. One with no hit points left or a passed end time stays
// in its slot but is reported as null; an end time of 0 means it does not run out.
RaiderService::Raider* RaiderService::live(std::int64_t strikeId) {
  for (std::optional<Raider>* slot : {&own_, &friend_}) {
    if (!*slot || (*slot)->strike_id != strikeId) continue;
    Raider& raider = **slot;
    if (raider.hp <= 0 || (raider.run_end != 0 && raider.run_end <= clock_())) return nullptr;
    return &raider;
  }
  return nullptr;
}

// Every refusal comes before the first change, so a failed attack costs no tickets and leaves the
// raider, points and honour untouched.
void RaiderService::attack(const pro_strike::CStartStrike& msg, const Send& send) {
  pro_strike::SStartStrike answer;
  auto refuse = [&](int code) {
    answer.set_ret(code);
    send(game_cmd::SStartStrike, &answer);
  };
  if (msg.type() != 1 && msg.type() != 2) return refuse(error_message::ERROR_REQ_ID);
  Raider* raider = live(msg.strike_id());
  if (raider == nullptr) return refuse(error_message::STRIKE_IS_FINISHED);
  const int hour = serverHour();
  // Type 2 costs the full ticket price outside the cheap hours and 1 inside them. Both ends count
  // as whole hours, so a window of 12 to 14 lasts until 14:59; the first hour must not be later
  // than the last for the window to match.
  const std::int64_t cost = msg.type() == 2 ? (hour >= cheapFrom_ && hour <= cheapTo_ ? 1 : fullTickets_) : 1;
  if (goods_.count(PlayerGoods::kItem, kTicketItem) < cost) return refuse(error_message::PROP_NOTENOUGH);
  const auto* row = findRow(strikes_, "config_id", raider->config_id);
  if (!row || !battles_.tables || !battles_.lineup) return refuse(error_message::SERVER_ERROR);
  LineupService& lineup = *battles_.lineup;
  const auto our = battles_.tables->lineupSide([&lineup](int position) { return lineup.slot(position); },
                                               [this](std::int64_t id) { return goods_.hero(id); });
  const auto waves = battles_.tables->wavesOf({number(*row, "monster_group")});
  if (our.empty() || !waves || waves->empty()) return refuse(error_message::SERVER_ERROR);
  // The same seed decides the battle and goes into the replay, so the two must not draw separate
  // ones. Without a seed source it is 1.
  const std::int64_t seed = battles_.nextSeed ? battles_.nextSeed() : 1;
  const auto outcome = battles_.tables->decideReplayed(our, *waves, seed, fight::FIGHTMODE::MODE6);
  if (!outcome || outcome->result < 0) return refuse(error_message::SERVER_ERROR);
  // Capped at what the raider has left: a hit of 50000.7 on 42000 points counts as 42000, and the
  // hit points stop at 0. The points earned and the greatest damage use this capped figure.
  const std::int64_t dealt = std::min<std::int64_t>(raider->hp, static_cast<std::int64_t>(std::floor(outcome->damage)));
  // The division rounds down before the doubling. At 1000 damage per point, 2999 damage gives 2,
  // type 2 makes it 4 and the double hours 8.
  std::int64_t earned = dealt / damagePerPoint_ * (msg.type() == 2 ? 2 : 1);
  if (hour >= doubleFrom_ && hour <= doubleTo_) earned *= 2;
  // The type is 1 or 2 here, so it serves as the multiplier. The amount is added both to the day's
  // honour and to the courage item.
  const std::int64_t courage = courage_ * msg.type();
  raider->hp -= dealt;
  ++raider->play_times;
  points_ += earned;
  honor_ += courage;
  maxDamage_ = std::max(maxDamage_, dealt);
  // The pushes first: the tickets taken and the courage earned.
  goods_.add(PlayerGoods::kItem, kTicketItem, -cost, send);
  goods_.add(PlayerGoods::kItem, kCourageItem, courage, send);
  *answer.mutable_replay() = battles_.tables->sideReplay(our, waves->front(), seed, 2, player_.name(), "");
  answer.set_damage(dealt);
  answer.set_points(earned);
  answer.set_honor(courage);
  answer.set_play_times(raider->play_times);
  answer.set_ret(error_message::SUCCESS);
  send(game_cmd::SStartStrike, &answer);
}

// Reads own_ without testing it, so it may be called only once handle has matched the id against a
// held own raider.
void RaiderService::shareRaider(const pro_strike::CShareStrike& msg, const Send& send) {
  pro_strike::SShareStrike answer;
  answer.set_ret(error_message::SUCCESS);
  // Only the player's own raider, still there and not shared yet.
  if (!live(msg.strike_id())) answer.set_ret(error_message::STRIKE_IS_FINISHED);
  else if (own_->shared) answer.set_ret(error_message::ERROR_REQ_ID);
  else own_->shared = true;
  send(game_cmd::SShareStrike, &answer);
}

// Lists the rows of the player's class that the points cover and that are not claimed yet. The
// pointers lead into rewards_, so they hold only while that table is unchanged.
std::vector<const nlohmann::json*> RaiderService::reachable() const {
  std::vector<const nlohmann::json*> rows;
  // Turns the class back into the table's level: player level 42 gives class (42 - 28) / 5 = 2 and
  // so rows of level 38. Levels too low for a class are lifted to class 1, level 33.
  const std::int64_t level = 28 + 5 * rewardClass();
  for (const auto& row : rewards_) {
    const auto id = static_cast<int>(number(row, "config_id"));
    if (number(row, "level_min") == level && number(row, "points") <= points_ &&
        std::find(claimed_.begin(), claimed_.end(), id) == claimed_.end())
      rows.push_back(&row);
  }
  return rows;
}

// Records the claim and pays it without checking; callers pass rows from reachable, which drops
// claimed ones.
void RaiderService::grant(const nlohmann::json& row, const Send& send) {
  claimed_.push_back(static_cast<int>(number(row, "config_id")));
  for (const auto& reward : rewardList(rewardLists_, number(row, "reward_id"))) goods_.give(reward, send);
}

void RaiderService::fetch(const pro_strike::CFetchStrikeReward& msg, const Send& send) {
  pro_strike::SFetchStrikeReward answer;
  answer.set_ret(error_message::SUCCESS);
  const nlohmann::json* found = nullptr;
  for (const nlohmann::json* row : reachable())
    if (number(*row, "config_id") == msg.config_id()) found = row;
  if (found == nullptr) {
    // Claimed already, of another class, or beyond the points.
    const bool taken = std::find(claimed_.begin(), claimed_.end(), msg.config_id()) != claimed_.end();
    answer.set_ret(taken ? error_message::REWARD_HAS_BEEN_GOT : error_message::ERROR_REQ_ID);
  } else {
    grant(*found, send);
  }
  send(game_cmd::SFetchStrikeReward, &answer);
}

void RaiderService::fetchAll(const Send& send) {
  // The list is complete before the first grant, so claims added on the way do not disturb the
  // loop. With nothing to claim the reply is still a success.
  for (const nlohmann::json* row : reachable()) grant(*row, send);
  pro_strike::SFastFetchStrikeReward answer;
  answer.set_ret(error_message::SUCCESS);
  send(game_cmd::SFastFetchStrikeReward, &answer);
}

// ---- the hub's attackers ----

std::pair<std::int64_t, int> RaiderService::bars(int configId) const {
  // Follows strike, monster group, monster and hero to get the hit points of one bar and the
  // number of bars. A broken link gives 0 hit points, which ended treats as defeated.
  const nlohmann::json* strike = findRow(strikes_, "config_id", configId);
  const nlohmann::json* group = strike ? findRow(groups_, "config_id", number(*strike, "monster_group")) : nullptr;
  if (!group) return {0, 0};
  const auto pos = number(*group, "boss_value1");
  const int count = static_cast<int>(number(*group, "boss_value2"));
  // The group's first boss value picks the monster column: 3 reads monster_id3.
  const std::string column = "monster_id" + std::to_string(pos);
  const nlohmann::json* monster = findRow(monsters_, "config_id", number(*group, column.c_str()));
  const nlohmann::json* hero = monster ? findRow(heroes_, "config_id", number(*monster, "hero_id")) : nullptr;
  if (!hero) return {0, count};
  const double level = static_cast<double>(number(*monster, "level"));
  // Level 1 has the base value, hence level - 1: a base of 1000 with a growth of 50.5 gives 1505
  // at level 11.
  const auto hp = static_cast<std::int64_t>(std::floor(hero->value("init_hp", 0.0) + hero->value("hp_growup", 0.0) * (level - 1)));
  return {hp, count};
}

// age is how many seconds ago the attacker appeared, and shortens the time it has left. The
// returned record lives in the list, so finish with it before the list changes.
pro_strike::StrikeData& RaiderService::addAttacker(int configId, bool own, std::int64_t age) {
  const auto [hp, count] = bars(configId);
  Attacker attacker;
  attacker.own = own;
  auto& r = attacker.record;
  r.set_strike_id(nextAttackerId_++);
  r.set_config_id(configId);
  r.set_create_time(clock_() - age);
  r.set_pos(static_cast<int>(attackers_.size()) + 1);
  // A fresh attacker: a full bar and the others whole beside it.
  r.set_cur_hp(hp);
  // The strip count leaves out the current bar: 3 bars are stored as one in cur_hp and 2 strips.
  r.set_cur_hp_strip(std::max(0, count - 1));
  attackers_.push_back(std::move(attacker));
  return attackers_.back().record;
}

// Removes the player's own attackers, shared or not, and keeps those that came from others.
void RaiderService::dropOwnAttackers() {
  std::erase_if(attackers_, [](const Attacker& a) { return a.own; });
}

// Brings a new attacker unless one of the player's own is still alive. The row with the highest
// level_min within the player's level wins, the earlier one among equals: of 20, 30 and 40, level
// 35 takes 30.
void RaiderService::campaignStageWon(const Send& send) {
  for (const auto& a : attackers_)
    if (a.own && alive(a)) return;
  const nlohmann::json* chosen = nullptr;
  for (const auto& row : strikes_)
    if (number(row, "level_min") <= player_.level() && (!chosen || number(row, "level_min") > number(*chosen, "level_min")))
      chosen = &row;
  if (!chosen) return;
  pro_strike::SAddStrike push;
  *push.mutable_strike_data() = addAttacker(static_cast<int>(number(*chosen, "config_id")), true, 0);
  send(game_cmd::SAddStrike, &push);
}

void RaiderService::recover() {
  const std::int64_t now = clock_();
  if (crystal_ >= crystalCap_) {
    // While the stock is full the start time moves along, so full hours are not saved up and paid
    // out later.
    lastRecover_ = now;
    return;
  }
  while (crystal_ < crystalCap_ && now - lastRecover_ >= recoverSeconds_) {
    ++crystal_;
    // Advances by whole intervals to keep the remainder. With 600 seconds per crystal, a start of
    // 1000 and now at 2500, two crystals come back and the start becomes 2200, leaving 300 seconds
    // towards the next.
    lastRecover_ += recoverSeconds_;
  }
}

// Stays silent when no crystal came back, so it can be called often.
void RaiderService::pushRecovered(const Send& send) {
  const int before = crystal_;
  recover();
  if (crystal_ != before) pushCrystal(send);
}

int RaiderService::crystal() {
  recover();
  return crystal_;
}

// A full stock starts its recovery when a crystal is taken from it.
void RaiderService::takeCrystal() {
  // The comparison sees the count before the decrement: with a cap of 5, going from 5 to 4
  // restarts the wait, and from 4 to 3 keeps the running one. Callers check that a crystal is
  // there.
  if (crystal_-- == crystalCap_) lastRecover_ = clock_();
}

// An attacker is gone once its time is up, or when both the current bar and the strips are empty;
// one of the two being zero is not enough.
bool RaiderService::alive(const Attacker& attacker) const {
  return clock_() - attacker.record.create_time() < attackerSeconds_ &&
         (attacker.record.cur_hp() > 0 || attacker.record.cur_hp_strip() > 0);
}

// Expired or defeated attackers stay in the list but are not found here. The pointer is good only
// until the list changes.
RaiderService::Attacker* RaiderService::findAttacker(std::int64_t id) {
  for (auto& a : attackers_)
    if (a.record.strike_id() == id && alive(a)) return &a;
  return nullptr;
}

void RaiderService::removeAttacker(std::int64_t id) {
  std::erase_if(attackers_, [id](const Attacker& a) { return a.record.strike_id() == id; });
}

void RaiderService::pushCrystal(const Send& send) {
  pro_strike::SCrystalChange push;
  push.set_crystal(crystal_);
  push.set_last_crystal_recover_time(lastRecover_);
  send(game_cmd::SCrystalChange, &push);
}

void RaiderService::sharedList(const Send& send) {
  pro_strike::SSharedStrikeData answer;
  // A league check that was not supplied counts as not being in a league.
  if (!inLeague_ || !inLeague_()) {
    answer.set_ret(error_message::GUILD_NOT_EXIST);
    return send(game_cmd::SSharedStrikeData, &answer);
  }
  answer.set_ret(error_message::SUCCESS);
  for (const auto& a : attackers_)
    if (a.record.is_shared() && alive(a)) *answer.add_shared_strikes() = a.record;
  send(game_cmd::SSharedStrikeData, &answer);
}

void RaiderService::shareAttacker(const pro_strike::CShareStrike& msg, const Send& send) {
  pro_strike::SShareStrike answer;
  // Sharing needs an attacker of the player's own that was fought at least once and is not shared
  // yet, while roll accepts only one that was never fought.
  Attacker* attacker = findAttacker(msg.strike_id());
  if (!inLeague_ || !inLeague_()) {
    answer.set_ret(error_message::GUILD_NOT_EXIST);
  } else if (!attacker || !attacker->own || attacker->record.play_times() == 0 || attacker->record.is_shared()) {
    answer.set_ret(error_message::ERROR_REQ_ID);
  } else {
    attacker->record.set_is_shared(true);
    answer.set_ret(error_message::SUCCESS);
  }
  send(game_cmd::SShareStrike, &answer);
}

void RaiderService::roll(std::string_view body, const Send& send) {
  pro_strike::CFinishStrike msg;
  pro_strike::SFinishStrike answer;
  // A request that does not parse takes the same path as an unknown attacker and is answered as
  // finished.
  Attacker* attacker = parse(msg, body) ? findAttacker(msg.strike_id()) : nullptr;
  const nlohmann::json* row = attacker ? findRow(strikes_, "config_id", attacker->record.config_id()) : nullptr;
  if (!attacker || !row || !attacker->own || attacker->record.play_times() != 0) {
    answer.set_ret(error_message::STRIKE_IS_FINISHED);
  } else if (crystal_ < 1) {
    answer.set_ret(error_message::PROP_NOTENOUGH);
  } else {
    takeCrystal();
    // Finishing without a fight pays by quality: 10 honour per quality and a quality of 3 add 30.
    honor_ += honourPerQuality_ * number(*row, "quality");
    // The entry that attacker points to is erased here, so nothing may read it afterwards.
    removeAttacker(attacker->record.strike_id());
    pushCrystal(send);
    answer.set_ret(error_message::SUCCESS);
    answer.set_honor(honor_);
  }
  send(game_cmd::SFinishStrike, &answer);
}

void RaiderService::startAttacker(const pro_strike::CStartStrike& msg, const Send& send) {
  pro_strike::SStartStrike answer;
  Attacker* attacker = findAttacker(msg.strike_id());
  if (!attacker || (!attacker->own && !attacker->record.is_shared())) {
    answer.set_ret(error_message::STRIKE_IS_FINISHED);
  } else if (crystal_ < 1) {
    answer.set_ret(error_message::PROP_NOTENOUGH);
  } else {
    takeCrystal();
    // Remembers which attacker the coming end report belongs to. The crystal is spent at the
    // start, but the play count rises only in ended, and a later start replaces the remembered id.
    fighting_ = attacker->record.strike_id();
    pushCrystal(send);
    answer.set_ret(error_message::SUCCESS);
    answer.set_seed(1000 + attacker->record.strike_id());
  }
  send(game_cmd::SStartStrike, &answer);
}

void RaiderService::ended(std::string_view body, bool accepted, const Send& send) {
  // This is reached without going through handle, so the day is rolled here before honour is
  // added.
  rollDay();
  pro_strike::SEndStrike answer;
  const auto done = [&](int ret, std::int64_t gained) {
    answer.set_ret(ret);
    if (ret == error_message::SUCCESS) {
      answer.set_add_honor(gained);
      answer.set_honor(honor_);
    }
    send(game_cmd::SEndStrike, &answer);
  };
  pro_strike::CEndStrike msg;
  // Takes the running fight and clears it at once, even if the report is then refused, so each
  // start settles at most one end.
  const std::optional<std::int64_t> fought = std::exchange(fighting_, std::nullopt);
  if (!fought || !accepted || !parse(msg, body)) return done(error_message::ERROR_REQ_ID, 0);
  // The attacker comes from the remembered id and not from the message. One whose time ran out
  // during the fight is answered as finished.
  Attacker* attacker = findAttacker(*fought);
  if (!attacker) return done(error_message::STRIKE_IS_FINISHED, 0);
  // Leaving early succeeds with no honour: the attacker keeps its bars and its play count, and the
  // crystal stays spent.
  if (msg.damage() <= 0) return done(error_message::SUCCESS, 0);  // left early
  const std::int64_t hp = bars(attacker->record.config_id()).first;
  // Adds up the current bar and the whole bars beside it. With bars of 1000, 400 in the current
  // one and 2 strips, 900 damage leaves 400 + 2000 - 900 = 1500.
  const std::int64_t left = attacker->record.cur_hp() + hp * attacker->record.cur_hp_strip() - msg.damage();
  attacker->record.set_play_times(attacker->record.play_times() + 1);
  const std::int64_t gained = msg.damage() / damagePerHonour_;
  honor_ += gained;
  // The hp test also guards the division by hp below. The removal is pushed before the reply, and
  // the attacker is not touched after it is erased.
  if (left <= 0 || hp <= 0) {
    pro_strike::SRemoveStrike removal;
    removal.set_strike_id(attacker->record.strike_id());
    removeAttacker(attacker->record.strike_id());
    send(game_cmd::SRemoveStrike, &removal);
    return done(error_message::SUCCESS, gained);
  }
  // The - 1 keeps an exact multiple as a full bar instead of an empty one: 1500 left gives 1 strip
  // and 500, while 2000 gives 1 strip and 1000, not 2 strips and 0.
  const std::int64_t strips = (left - 1) / hp;
  attacker->record.set_cur_hp_strip(static_cast<int>(strips));
  attacker->record.set_cur_hp(left - strips * hp);
  done(error_message::SUCCESS, gained);
}

void RaiderService::claimHonorReward(const pro_strike::CFetchStrikeReward& msg, const Send& send) {
  pro_strike::SFetchStrikeReward answer;
  const nlohmann::json* row = nullptr;
  // The loop does not stop at a match, so the last fitting row is used. Rows without a mark are
  // passed over, since their claim could not be recorded.
  for (const auto& candidate : rewards_)
    if (number(candidate, "honor") == msg.honor() && number(candidate, "need_level") <= player_.level() &&
        number(candidate, "mark") != 0)
      row = &candidate;
  // The row only has to exist for the player's level up to here; the day's honour must also reach
  // its amount.
  if (row == nullptr || honor_ < number(*row, "honor")) {
    answer.set_ret(error_message::ERROR_REQ_ID);
  } else if ((honorMarks_ & number(*row, "mark")) != 0) {
    answer.set_ret(error_message::REWARD_HAS_BEEN_GOT);
  } else {
    // Each claim sets the row's bits in one number: with marks 1 and 4 claimed the value is 5, so
    // 4 is refused and 2 is still open.
    honorMarks_ |= number(*row, "mark");
    for (const auto& reward : rewardList(rewardLists_, number(*row, "reward_id"))) goods_.give(reward, send);
    answer.set_ret(error_message::SUCCESS);
  }
  send(game_cmd::SFetchStrikeReward, &answer);
}

// The crystal item gives a crystal back; other props are the bag's.
bool RaiderService::useCrystalItem(std::string_view body, const Send& send) {
  pro_item::CUseProp msg;
  // Returns before any reply is sent, so the caller can pass the request on.
  if (!parse(msg, body) || msg.prop_id() != kCrystalItem) return false;
  pro_item::SUseProp answer;
  answer.set_prop_id(msg.prop_id());
  answer.set_use_number(msg.use_number());
  // Items are used one at a time; another number is refused, as is using one that is not held.
  if (msg.use_number() != 1 || goods_.count(PlayerGoods::kItem, kCrystalItem) < 1) {
    answer.set_ret(error_message::PROP_NOTENOUGH);
  } else if (crystal_ >= crystalCap_) {
    // A full stock refuses the item before it is taken, so it is not spent for nothing.
    answer.set_ret(error_message::ERROR_NUMBER);
  } else {
    goods_.add(PlayerGoods::kItem, kCrystalItem, -1, send);
    // The recovery start is left alone, so the wait already running goes on towards the next
    // crystal.
    ++crystal_;
    pushCrystal(send);
    answer.set_ret(error_message::SUCCESS);
  }
  send(game_cmd::SUseProp, &answer);
  return true;
}

}  // namespace devserver
