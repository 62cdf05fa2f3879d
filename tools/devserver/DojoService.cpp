/*
 * Runs the practice slots and the exp potions on top of the player's goods. handle passes a
 * command to one method, and a refusal leaves as an error code before goods or slots change. No
 * timer adds exp: a slot keeps its pet, its level and the time it counts from, and pending and
 * settle work the exp out from the clock when asked. settle hands it to giveExp, which feed uses
 * too, so training and potions share one level-up rule. A slot has to be settled before its pet or
 * level changes, because past time is priced with the current values.
 */
#include "DojoService.h"
#include "ItemIds.h"
#include "ServerRules.h"

#include "TableRows.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_formation.pb.h"
#include "pro_item.pb.h"

#include <algorithm>

namespace devserver {

namespace {

// In seconds like the clock: 2400, which makes 8 whole units if a unit lasts 300 seconds.
constexpr std::int64_t kSampleTrainingAge = 40 * 60;



}  // namespace

// The training units of `seconds` in a slot: one a whole unit, one more for a partial unit of at
// least the partial seconds, at most the most units.
std::int64_t DojoService::units(std::int64_t seconds) const {
  // With a unit of 300 seconds and a partial of 180, 480 seconds give 1 + 180 / 180 = 2 units and
  // 479 give 1. The early return also covers negative seconds, which occur after settle has moved
  // a slot's start ahead of the clock; the division below could turn those into negative units.
  if (seconds < partialSeconds_) return 0;
  return std::min(maxUnits_, seconds / unitSeconds_ + (seconds % unitSeconds_) / partialSeconds_);
}

// vip is kept by reference, so it has to outlive the service, and a later rise in VIP level counts
// in unlock. The body calls clock_ because the clock parameter has been moved from.
DojoService::DojoService(PlayerGoods& goods, const pro_common::VipInfo& vip, const std::string& tablesFolder, const ServerRules& rules,
                         std::function<std::int64_t()> clock, bool samplePlayer)
    : goods_(goods), vip_(vip), clock_(std::move(clock)) {
  prices_ = readTable(tablesFolder, "st_trainpos_price");
  trainingExp_ = readTable(tablesFolder, "st_training_exp");
  heroLevels_ = readTable(tablesFolder, "st_hero_level_config");
  heroes_ = readTable(tablesFolder, "st_hero");
  props_ = readTable(tablesFolder, "st_prop");
  consts_ = readTable(tablesFolder, "st_const_data");
  // The loop that uses this raises topLevel_ from 1 while a price for leaving that level exists:
  // train_upgrade1 to train_upgrade4 give 5. A gap in the keys ends the climb there.
  const auto hasConstant = [this](const std::string& key) {
    for (const auto& c : consts_)
      if (c.value("key", std::string()) == key) return true;
    return false;
  };
  while (hasConstant("train_upgrade" + std::to_string(topLevel_))) ++topLevel_;
  // The floors of 1 protect divisors: units divides by the first two values and compose by the
  // potion count. maxUnits_ needs none, as 0 just means that no time is paid.
  unitSeconds_ = std::max<std::int64_t>(1, rules["dojo_unit_seconds"]);
  partialSeconds_ = std::max<std::int64_t>(1, rules["dojo_partial_seconds"]);
  maxUnits_ = rules["dojo_most_units"];
  potionsToCompose_ = std::max<std::int64_t>(1, rules["dojo_potions_to_compose"]);
  // Without the sample data no slot is unlocked at the start, and unlock is what adds them.
  if (!samplePlayer) return;
  const auto pets = goods_.heroReply();
  // Protobuf indexes from 0, so this is the second pet of the reply. With fewer than two pets the
  // slot stays empty, and its start time is then ignored.
  const std::int64_t trained = pets->hero_size() > 1 ? pets->hero(1).hero_id() : 0;
  slots_[1] = Slot{trained, 2, clock_() - kSampleTrainingAge};
  slots_[2] = Slot{0, 1, 0};
  // The four grades get 12, 10, 8 and 6 pieces in turn.
  for (std::int64_t potion = kFirstPotion; potion <= kLastPotion; ++potion)
    goods_.set(PlayerGoods::kItem, potion, 12 - 2 * (potion - kFirstPotion), kSendNothing);
}

// CUseProp is absent here because the command alone does not decide it: handle has to read the
// prop id first.
bool DojoService::serves(std::uint32_t cmd) {
  using namespace game_cmd;
  return cmd == CGetPractice || cmd == CClearPractice || cmd == CSetPractice || cmd == CUnLockPractice ||
         cmd == CLevelUpPractice || cmd == CComposeExpProp;
}

bool DojoService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  if (cmd == game_cmd::CUseProp) {
    // Only the exp potions are the dojo's; every other prop goes on to the bag.
    pro_item::CUseProp msg;
    // A body that cannot be parsed is passed on in the same way, without an answer from here.
    if (!parse(msg, body) || msg.prop_id() < kFirstPotion || msg.prop_id() > kLastPotion) return false;
    feed(body, send);
    return true;
  }
  if (!serves(cmd)) return false;
  switch (cmd) {
    case game_cmd::CGetPractice: getPractice(send); break;
    case game_cmd::CClearPractice: clearPractice(send); break;
    case game_cmd::CSetPractice: setPractice(body, send); break;
    case game_cmd::CUnLockPractice: unlock(body, send); break;
    case game_cmd::CLevelUpPractice: levelUp(body, send); break;
    case game_cmd::CComposeExpProp: compose(send); break;
    default: return false;
  }
  return true;
}

// The column is train1, train2 and so on by slot level. The row is read at the time of asking, so
// a rise in player level also reprices time not yet settled. A missing row gives 0.
std::int64_t DojoService::rate(int slotLevel) const {
  const auto* row = findRow(trainingExp_, "level", goods_.playerLevel());
  return row ? number(*row, ("train" + std::to_string(slotLevel)).c_str()) : 0;
}

// Uses the same product as settle but changes nothing, so it can be asked repeatedly.
std::int64_t DojoService::pending(int slot) const {
  auto it = slots_.find(slot);
  if (it == slots_.end() || it->second.hero == 0) return 0;
  return rate(it->second.level) * units(clock_() - it->second.start);
}

const pro_hero::heroProto* DojoService::pet(std::int64_t staticId) const { return goods_.servant(staticId); }

// The exp needed to leave a level depends on the pet's aptitude as well as the level. 0 means that
// no row matches, which giveExp takes as the end of the climb.
std::int64_t DojoService::bar(std::int64_t staticId, int level) const {
  const auto* hero = findRow(heroes_, "config_id", staticId);
  const std::int64_t aptitude = hero ? number(*hero, "aptitude") : 0;
  for (const auto& row : heroLevels_)
    if (number(row, "level") == level && number(row, "aptitude") == aptitude) return number(row, "exp");
  return 0;
}

// One below the bar is the most giveExp leaves at the player's level, hence the - 1. A pet that is
// not held counts as full too.
bool DojoService::full(std::int64_t staticId) const {
  const pro_hero::heroProto* p = pet(staticId);
  return p == nullptr || (p->hero_level() >= goods_.playerLevel() && p->hero_exp() >= bar(staticId, p->hero_level()) - 1);
}

// Example with player level 10 and a pet at level 8 with 90 exp, bars 100 and 150: a gain of 70
// makes 160, 100 pays for level 9 and 60 remain, below 150.
void DojoService::giveExp(std::int64_t hero, std::int64_t gain, const Send& send) {
  const pro_hero::heroProto* stored = pet(hero);
  if (stored == nullptr || gain <= 0) return;
  pro_hero::heroProto changed = *stored;
  const int cap = goods_.playerLevel();
  int level = changed.hero_level();
  std::int64_t exp = changed.hero_exp() + gain;
  std::int64_t need = bar(hero, level);
  while (need > 0 && exp >= need) {
    if (level >= cap) {
      // At the player's level the exp stops one short of the bar and the surplus is dropped, so a
      // bar of 150 leaves 149.
      exp = need - 1;
      break;
    }
    const std::int64_t next = bar(hero, level + 1);
    // Without a bar for the next level the pet stays where it is.
    if (next <= 0) break;
    exp -= need;
    ++level;
    need = next;
    if (level >= cap && exp >= need) exp = need - 1;
  }
  const bool rose = level != changed.hero_level();
  changed.set_hero_level(level);
  changed.set_hero_exp(exp);
  goods_.replaceHero(changed, kSendNothing);
  // One push goes out per gain, however many levels it crossed; the level push carries the
  // remaining exp as well.
  if (rose) {
    pro_hero::SHeroLevelUp push;
    push.set_id(changed.id());
    push.set_hero_level(level);
    push.set_hero_exp(exp);
    send(game_cmd::SHeroLevelUp, &push);
  } else {
    pro_hero::SHeroExpChange push;
    push.set_id(changed.id());
    push.set_exp(exp);
    send(game_cmd::SHeroExpChange, &push);
  }
}

// Returning false leaves the start alone, so time too short to pay keeps counting. After 480
// seconds at 300 a unit and 180 a partial, 2 units are paid and the start moves 600, 120 ahead of
// the clock; the third unit then falls due at 780, just as without the settling.
bool DojoService::settle(Slot& slot, const Send& send) {
  if (slot.hero == 0) return false;
  const std::int64_t paid = units(clock_() - slot.start);
  const std::int64_t due = rate(slot.level) * paid;
  if (due <= 0) return false;
  giveExp(slot.hero, due, send);
  // The count goes on from the end of the time paid: a unit paid for three minutes' rounding
  // covers five, so settling often pays no more than settling once. A day's cap drops the rest.
  slot.start = paid >= maxUnits_ ? clock_() : slot.start + paid * unitSeconds_;
  return true;
}

void DojoService::getPractice(const Send& send) const {
  pro_formation::SGetPractice reply;
  reply.set_ret(error_message::SUCCESS);
  for (const auto& [id, slot] : slots_) {
    auto* entry = reply.add_practice_data();
    entry->set_config_id(id);
    entry->set_hero_id(slot.hero);
    entry->set_level(slot.level);
    entry->set_stat_time(slot.start);
  }
  send(game_cmd::SGetPractice, &reply);
}

// The pet pushes from settle go out before the reply, which lists just the slots that were paid.
// With nothing due the list is empty and the result is still SUCCESS.
void DojoService::clearPractice(const Send& send) {
  pro_formation::SClearPractice reply;
  for (auto& [id, slot] : slots_) {
    if (!settle(slot, send)) continue;
    auto* entry = reply.add_clear_practice_data();
    entry->set_hero_id(slot.hero);
    entry->set_time(slot.start);
  }
  reply.set_ret(error_message::SUCCESS);
  send(game_cmd::SClearPractice, &reply);
}

void DojoService::setPractice(std::string_view body, const Send& send) {
  pro_formation::CSetPractice msg;
  pro_formation::SSetPractice reply;
  auto refuse = [&](int ret) {
    reply.set_ret(ret);
    send(game_cmd::SSetPractice, &reply);
  };
  if (!parse(msg, body)) return refuse(error_message::ERROR_REQ_ID);
  reply.set_config_id(msg.config_id());
  auto slot = slots_.find(msg.config_id());
  if (slot == slots_.end()) return refuse(error_message::ERROR_REQ_ID);
  if (msg.hero_id() != 0) {
    if (pet(msg.hero_id()) == nullptr) return refuse(error_message::ERROR_REQ_ID);
    // The search includes the addressed slot, so naming the pet already training there is refused
    // and does not restart its count.
    for (const auto& [id, other] : slots_)
      if (other.hero == msg.hero_id()) return refuse(error_message::ERROR_REQ_ID);
  }
  // Has to come before the two assignments below, which overwrite the old pet and its start; the
  // exp earned so far would be lost otherwise.
  settle(slot->second, send);
  slot->second.hero = msg.hero_id();
  slot->second.start = msg.hero_id() != 0 ? clock_() : 0;
  reply.set_ret(error_message::SUCCESS);
  reply.set_hero_id(slot->second.hero);
  reply.set_stat_time(slot->second.start);
  send(game_cmd::SSetPractice, &reply);
}

void DojoService::unlock(std::string_view body, const Send& send) {
  pro_formation::CUnLockPractice msg;
  pro_formation::SUnLockPractice reply;
  auto answer = [&](int ret) {
    reply.set_ret(ret);
    send(game_cmd::SUnLockPractice, &reply);
  };
  // The row is searched only after a successful parse, so a bad body and an unknown slot id share
  // one refusal.
  const auto* row = parse(msg, body) ? findRow(prices_, "config_id", msg.config_id()) : nullptr;
  if (row == nullptr || slots_.count(msg.config_id()) > 0) return answer(error_message::ERROR_REQ_ID);
  const std::int64_t condition = number(*row, "condition"), arg = number(*row, "arg"), price = number(*row, "price");
  if (condition == 1 && goods_.playerLevel() < arg) return answer(error_message::LEVEL_NOTENOUGH);
  if (condition == 2 && vip_.vip_level() < arg) return answer(error_message::VIP_LEVEL_NOTENOUGH);
  if (condition != 1 && condition != 2) return answer(error_message::ERROR_REQ_ID);
  if (goods_.count(PlayerGoods::kItem, kDiamondItem) < price) return answer(error_message::DIAMOND_NOTENOUGH);
  goods_.add(PlayerGoods::kItem, kDiamondItem, -price, send);
  slots_[msg.config_id()] = Slot{};
  answer(error_message::SUCCESS);
}

void DojoService::levelUp(std::string_view body, const Send& send) {
  pro_formation::CLevelUpPractice msg;
  pro_formation::SLevelUpPractice reply;
  auto answer = [&](int ret) {
    reply.set_ret(ret);
    send(game_cmd::SLevelUpPractice, &reply);
  };
  if (!parse(msg, body)) return answer(error_message::ERROR_REQ_ID);
  reply.set_config_id(msg.config_id());
  auto slot = slots_.find(msg.config_id());
  if (slot == slots_.end()) return answer(error_message::ERROR_REQ_ID);
  if (slot->second.level >= topLevel_) return answer(error_message::EQUIP_LEVEL_MAX);
  std::int64_t price = 0;
  // The key names the level being left: going from 2 to 3 costs train_upgrade2. The top-level
  // check above ensures that such a key exists.
  const std::string key = "train_upgrade" + std::to_string(slot->second.level);
  for (const auto& c : consts_)
    if (c.value("key", std::string()) == key) price = number(c, "value");
  if (goods_.count(PlayerGoods::kItem, kDiamondItem) < price) return answer(error_message::DIAMOND_NOTENOUGH);
  // The exp earned at the old rate is given before the rate changes.
  settle(slot->second, send);
  goods_.add(PlayerGoods::kItem, kDiamondItem, -price, send);
  ++slot->second.level;
  reply.set_level(slot->second.level);
  answer(error_message::SUCCESS);
}

void DojoService::compose(const Send& send) {
  pro_item::SComposeExpProp reply;
  bool composed = false;
  // Grades go upwards so that potions just made count towards the next one. If four made one,
  // stocks of 12, 10, 8 and 6 would become 0, 1, 3 and 8. The last grade has nothing above it and
  // is left out.
  for (std::int64_t potion = kFirstPotion; potion < kLastPotion; ++potion) {
    const std::int64_t made = goods_.count(PlayerGoods::kItem, potion) / potionsToCompose_;
    if (made <= 0) continue;
    goods_.add(PlayerGoods::kItem, potion, -made * potionsToCompose_, send);
    goods_.add(PlayerGoods::kItem, potion + 1, made, send);
    composed = true;
  }
  reply.set_ret(composed ? error_message::SUCCESS : error_message::PROP_NOTENOUGH);
  send(game_cmd::SComposeExpProp, &reply);
}

void DojoService::feed(std::string_view body, const Send& send) {
  pro_item::CUseProp msg;
  pro_item::SUseProp reply;
  // The result needs no check, as handle has parsed the same body before calling.
  parse(msg, body);
  reply.set_prop_id(msg.prop_id());
  reply.set_use_number(msg.use_number());
  auto answer = [&](int ret) {
    reply.set_ret(ret);
    send(game_cmd::SUseProp, &reply);
  };
  const auto* prop = findRow(props_, "config_id", msg.prop_id());
  if (prop == nullptr || msg.use_number() <= 0) return answer(error_message::ERROR_NUMBER);
  if (goods_.count(PlayerGoods::kItem, msg.prop_id()) < msg.use_number()) return answer(error_message::PROP_NOTENOUGH);
  // Has to precede full, which would report a pet that is not held as a full one.
  if (pet(msg.sub_id()) == nullptr) return answer(error_message::ERROR_REQ_ID);
  if (full(msg.sub_id())) return answer(error_message::LEVEL_NOTENOUGH);
  goods_.add(PlayerGoods::kItem, msg.prop_id(), -msg.use_number(), send);
  giveExp(msg.sub_id(), number(*prop, "param1") * msg.use_number(), send);
  answer(error_message::SUCCESS);
}

}  // namespace devserver
