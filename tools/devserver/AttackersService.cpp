/*
 * Keeps one player's attackers, crystals and honour of the day, and answers the strike requests
 * about them. Each request first goes through rollDay() and recover(), so the handlers work on
 * counters already brought up to date. A battle spans two calls: start() takes a crystal and notes
 * the attacker's id in fighting_, then ended() uses that id once to take the reported damage off
 * the HP, add honour and, if nothing is left, remove the attacker. The tables are read once, in
 * the constructor, and bars() derives a boss's HP from them.
 */
#include "AttackersService.h"

#include "TableRows.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_item.pb.h"

#include <algorithm>
#include <cmath>

namespace devserver {

AttackersService::AttackersService(const pro_common::PlayerInfo& player, PlayerGoods& goods, const std::string& tablesFolder,
                                   std::function<std::int64_t()> clock, std::function<bool()> inLeague)
    : player_(player),
      goods_(goods),
      clock_(std::move(clock)),
      inLeague_(std::move(inLeague)),
      strikeTable_(readTable(tablesFolder, "st_monster_strike")),
      groups_(readTable(tablesFolder, "st_monster_group")),
      monsters_(readTable(tablesFolder, "st_monster")),
      heroes_(readTable(tablesFolder, "st_hero")),
      rewards_(readTable(tablesFolder, "st_strike_reward")),
      rewardLists_(readTable(tablesFolder, "st_reward")),
      day_(clock_) {
  lastRecover_ = clock_() - 1800;
  // The sample player: one attacker never fought, one fought and nearly down, one from the league.
  addStrike(4, true, 900);
  // The reference points into strikes_, which the next addStrike() may reallocate, so all changes
  // to this attacker come before that call.
  auto& fought = addStrike(2, true, 2400);
  fought.set_play_times(1);
  // At least 1 HP is kept: with no strips left, 0 would make alive() count the attacker as beaten.
  fought.set_cur_hp(std::max<std::int64_t>(1, fought.cur_hp() / 10));
  fought.set_cur_hp_strip(0);
  addStrike(3, false, 1200).set_is_shared(true);
}

// Follows the tables from the strike row to its group, boss and hero. The group's boss_value1
// picks the column, so 3 reads monster_id3, and boss_value2 is the bar count. With init_hp 1000,
// hp_growup 50.5 and level 4 the HP is 1151.5, cut to 1151. A missing row on the way gives HP 0.
std::pair<std::int64_t, int> AttackersService::bars(int configId) const {
  const nlohmann::json* strike = findRow(strikeTable_, "config_id", configId);
  const nlohmann::json* group = strike ? findRow(groups_, "config_id", number(*strike, "monster_group")) : nullptr;
  if (!group) return {0, 0};
  const auto pos = number(*group, "boss_value1");
  const int count = static_cast<int>(number(*group, "boss_value2"));
  const std::string column = "monster_id" + std::to_string(pos);
  const nlohmann::json* monster = findRow(monsters_, "config_id", number(*group, column.c_str()));
  const nlohmann::json* hero = monster ? findRow(heroes_, "config_id", number(*monster, "hero_id")) : nullptr;
  if (!hero) return {0, count};
  const double level = static_cast<double>(number(*monster, "level"));
  const auto hp = static_cast<std::int64_t>(std::floor(hero->value("init_hp", 0.0) + hero->value("hp_growup", 0.0) * (level - 1)));
  return {hp, count};
}

// The age backdates the creation: an attacker added with 900 has 6300 seconds of its lifetime
// left.
pro_strike::StrikeData& AttackersService::addStrike(int configId, bool own, std::int64_t age) {
  const auto [hp, count] = bars(configId);
  Strike strike;
  strike.own = own;
  auto& r = strike.record;
  r.set_strike_id(nextId_++);
  r.set_config_id(configId);
  r.set_create_time(clock_() - age);
  r.set_pos(static_cast<int>(strikes_.size()) + 1);
  // A fresh attacker: a full bar and the others whole beside it.
  r.set_cur_hp(hp);
  r.set_cur_hp_strip(std::max(0, count - 1));
  strikes_.push_back(std::move(strike));
  return strikes_.back().record;
}

void AttackersService::rollDay() {
  if (!day_.turned()) return;
  honor_ = 0;
  claimed_ = 0;
}

void AttackersService::recover() {
  const std::int64_t now = clock_();
  // While the stock is full the timer is held at the present, so hours spent at the cap do not
  // earn a crystal later.
  if (crystal_ >= kCrystalCap) {
    lastRecover_ = now;
    return;
  }
  // The timer moves by whole periods, not to now, so the remainder still counts: 2 crystals and
  // five hours give 4 crystals, with one hour already run towards the next.
  while (crystal_ < kCrystalCap && now - lastRecover_ >= kRecoverSeconds) {
    ++crystal_;
    lastRecover_ += kRecoverSeconds;
  }
}

int AttackersService::crystal() {
  recover();
  return crystal_;
}

bool AttackersService::alive(const Strike& strike) const {
  return clock_() - strike.record.create_time() < kLifetime &&
         (strike.record.cur_hp() > 0 || strike.record.cur_hp_strip() > 0);
}

// Returns null for an id that is unknown, expired or beaten. Expired attackers stay in strikes_,
// so code that walks the vector itself must test alive(). The pointer is good only until strikes_
// grows or shrinks.
AttackersService::Strike* AttackersService::find(std::int64_t id) {
  for (auto& s : strikes_)
    if (s.record.strike_id() == id && alive(s)) return &s;
  return nullptr;
}

bool AttackersService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  rollDay();
  recover();
  switch (cmd) {
    case game_cmd::CStrikeData: return data(send), true;
    case game_cmd::CSharedStrikeData: return shared(send), true;
    case game_cmd::CShareStrike: return share(body, send), true;
    case game_cmd::CFinishStrike: return finish(body, send), true;
    case game_cmd::CStartStrike: return start(body, send), true;
    case game_cmd::CFetchStrikeReward: return claim(body, send), true;
    // Returns false for a prop that is not the crystal item, so the caller can tell that no answer
    // was sent.
    case game_cmd::CUseProp: return useCrystalItem(body, send);
    default: return false;
  }
}

void AttackersService::pushCrystal(const Send& send) {
  pro_strike::SCrystalChange push;
  push.set_crystal(crystal_);
  push.set_last_crystal_recover_time(lastRecover_);
  send(game_cmd::SCrystalChange, &push);
}

void AttackersService::data(const Send& send) {
  pro_strike::SStrikeData answer;
  answer.set_crystal(crystal_);
  answer.set_honor(honor_);
  answer.set_last_crystal_recover_time(lastRecover_);
  answer.set_get_reward(claimed_);
  for (const auto& s : strikes_)
    if (s.own && alive(s)) *answer.add_self_strikes() = s.record;
  send(game_cmd::SStrikeData, &answer);
}

void AttackersService::shared(const Send& send) {
  pro_strike::SSharedStrikeData answer;
  if (!inLeague_ || !inLeague_()) {
    answer.set_ret(error_message::GUILD_NOT_EXIST);
    return send(game_cmd::SSharedStrikeData, &answer);
  }
  answer.set_ret(error_message::SUCCESS);
  for (const auto& s : strikes_)
    if (s.record.is_shared() && alive(s)) *answer.add_shared_strikes() = s.record;
  send(game_cmd::SSharedStrikeData, &answer);
}

// Sharing only sets a flag on the record, which data() goes on listing and shared() then lists as
// well.
void AttackersService::share(std::string_view body, const Send& send) {
  pro_strike::CShareStrike msg;
  pro_strike::SShareStrike answer;
  Strike* strike = parse(msg, body) ? find(msg.strike_id()) : nullptr;
  if (!inLeague_ || !inLeague_()) {
    answer.set_ret(error_message::GUILD_NOT_EXIST);
  } else if (!strike || !strike->own || strike->record.play_times() == 0 || strike->record.is_shared()) {
    answer.set_ret(error_message::ERROR_REQ_ID);
  } else {
    strike->record.set_is_shared(true);
    answer.set_ret(error_message::SUCCESS);
  }
  send(game_cmd::SShareStrike, &answer);
}

void AttackersService::finish(std::string_view body, const Send& send) {
  pro_strike::CFinishStrike msg;
  pro_strike::SFinishStrike answer;
  Strike* strike = parse(msg, body) ? find(msg.strike_id()) : nullptr;
  const nlohmann::json* row = strike ? findRow(strikeTable_, "config_id", strike->record.config_id()) : nullptr;
  if (!strike || !row || !strike->own || strike->record.play_times() != 0) {
    answer.set_ret(error_message::STRIKE_IS_FINISHED);
  } else if (crystal_ < 1) {
    answer.set_ret(error_message::PROP_NOTENOUGH);
  } else {
    // The old value is compared, so leaving a full stock starts the two hours now. recover() may
    // just have filled the last crystal and left lastRecover_ in the past, which would shorten the
    // wait.
    if (crystal_-- == kCrystalCap) lastRecover_ = clock_();
    honor_ += kHonorPerQuality * number(*row, "quality");
    const std::int64_t id = strike->record.strike_id();
    std::erase_if(strikes_, [id](const Strike& s) { return s.record.strike_id() == id; });
    pushCrystal(send);
    answer.set_ret(error_message::SUCCESS);
    answer.set_honor(honor_);
  }
  send(game_cmd::SFinishStrike, &answer);
}

void AttackersService::start(std::string_view body, const Send& send) {
  pro_strike::CStartStrike msg;
  pro_strike::SStartStrike answer;
  Strike* strike = parse(msg, body) ? find(msg.strike_id()) : nullptr;
  if (!strike || (!strike->own && !strike->record.is_shared())) {
    answer.set_ret(error_message::STRIKE_IS_FINISHED);
  } else if (crystal_ < 1) {
    answer.set_ret(error_message::PROP_NOTENOUGH);
  } else {
    if (crystal_-- == kCrystalCap) lastRecover_ = clock_();
    // The id is kept instead of the pointer, since strikes_ may change before the report arrives.
    // A later start replaces it.
    fighting_ = strike->record.strike_id();
    pushCrystal(send);
    answer.set_ret(error_message::SUCCESS);
    answer.set_seed(1000 + strike->record.strike_id());
  }
  send(game_cmd::SStartStrike, &answer);
}

void AttackersService::ended(std::string_view body, const Send& send) {
  pro_strike::CEndStrike msg;
  if (!fighting_ || !parse(msg, body)) return;
  // The exchange clears fighting_, so one start admits one report, while a body that does not
  // parse leaves it set. If the attacker expired during the battle, the report has no effect.
  Strike* strike = find(*std::exchange(fighting_, std::nullopt));
  if (!strike || msg.damage() <= 0) return;
  const auto [hp, count] = bars(strike->record.config_id());
  (void)count;
  std::int64_t left = strike->record.cur_hp() + hp * strike->record.cur_hp_strip() - msg.damage();
  strike->record.set_play_times(strike->record.play_times() + 1);
  honor_ += msg.damage() / 100;
  // An HP of 0 means the boss was not found in the tables; leaving here also keeps the division
  // below from dividing by zero.
  if (left <= 0 || hp <= 0) {
    pro_strike::SRemoveStrike removal;
    removal.set_strike_id(strike->record.strike_id());
    const std::int64_t id = strike->record.strike_id();
    std::erase_if(strikes_, [id](const Strike& s) { return s.record.strike_id() == id; });
    send(game_cmd::SRemoveStrike, &removal);
    return;
  }
  // Splits the remaining total back into bars. With bars of 1000, a total of 2000 gives (2000 - 1)
  // / 1000 = 1 strip and a full current bar; without the minus one it would be 2 strips and 0 HP.
  // A total of 1500 gives 1 strip and 500.
  const std::int64_t strips = (left - 1) / hp;
  strike->record.set_cur_hp_strip(static_cast<int>(strips));
  strike->record.set_cur_hp(left - strips * hp);
}

// The client names a tier by its honour threshold, and the last row that also suits the player's
// level is taken. Rows with mark 0 are passed over, as a zero mark could never be recorded as
// claimed.
void AttackersService::claim(std::string_view body, const Send& send) {
  pro_strike::CFetchStrikeReward msg;
  pro_strike::SFetchStrikeReward answer;
  const nlohmann::json* row = nullptr;
  if (parse(msg, body))
    for (const auto& candidate : rewards_)
      if (number(candidate, "honor") == msg.honor() && number(candidate, "need_level") <= player_.level() &&
          number(candidate, "mark") != 0)
        row = &candidate;
  if (row == nullptr || honor_ < number(*row, "honor")) {
    answer.set_ret(error_message::ERROR_REQ_ID);
  } else if ((claimed_ & number(*row, "mark")) != 0) {
    answer.set_ret(error_message::REWARD_HAS_BEEN_GOT);
  } else {
    // Each mark is tested as bits of claimed_: with 1 claimed, mark 2 passes the test and makes it
    // 3.
    claimed_ |= number(*row, "mark");
    for (const auto& reward : rewardList(rewardLists_, number(*row, "reward_id"))) goods_.give(reward, send);
    answer.set_ret(error_message::SUCCESS);
  }
  send(game_cmd::SFetchStrikeReward, &answer);
}

// The crystal item gives a crystal back; other props are the bag's.
bool AttackersService::useCrystalItem(std::string_view body, const Send& send) {
  pro_item::CUseProp msg;
  if (!parse(msg, body) || msg.prop_id() != kCrystalItem) return false;
  pro_item::SUseProp answer;
  answer.set_prop_id(msg.prop_id());
  answer.set_use_number(msg.use_number());
  if (msg.use_number() != 1 || goods_.count(PlayerGoods::kItem, kCrystalItem) < 1) {
    answer.set_ret(error_message::PROP_NOTENOUGH);
  } else if (crystal_ >= kCrystalCap) {
    answer.set_ret(error_message::ERROR_NUMBER);
  } else {
    goods_.add(PlayerGoods::kItem, kCrystalItem, -1, send);
    // The timer is left alone, so time already run towards the next crystal is not lost.
    ++crystal_;
    pushCrystal(send);
    answer.set_ret(error_message::SUCCESS);
  }
  send(game_cmd::SUseProp, &answer);
  return true;
}

}  // namespace devserver
