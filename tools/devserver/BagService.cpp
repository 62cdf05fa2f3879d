/*
 * Answers the bag's requests: using props, selling, composing pet chips, decomposing and rebirth.
 * A handler parses the body, checks it against the tables and against what goods_ holds, and only
 * then takes and gives, so a refusal leaves the goods as they were. Decomposing and rebirth each
 * have a preview and a real request; both compute the result through the same yield method, which
 * changes nothing, and only the real one carries it out.
 */
#include "BagService.h"
#include "ItemIds.h"

#include "TableRows.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_hero.pb.h"
#include "pro_item.pb.h"

#include <map>
#include <set>

#include <algorithm>
#include <fstream>

namespace devserver {

namespace {

// Prop effects the server opens: a reward set, the same from an older box, a choice of one.
constexpr int kEffectStamina = 1, kEffectVigor = 2, kEffectRewardBox = 6, kEffectRewardSet = 10, kEffectChoice = 15;

}  // namespace

// Indexes each table by its key column and keeps all rows of a key in file order, because one
// reward_id or choice id can have several rows. Parsing is told not to throw, so a missing or
// broken file ends as a value that is not an array.
BagService::BagService(const std::string& folder, PlayerGoods& goods) : goods_(goods) {
  const std::pair<const char*, const char*> keyed[] = {{"st_prop", "config_id"},      {"st_reward", "reward_id"},
                                                       {"st_reward_choice", "config_id"}, {"st_chip", "config_id"},
                                                       {"st_decompose", "type"},        {"st_hero", "config_id"},
                                                       {"st_morlball", "config_id"}};
  for (auto [table, key] : keyed) {
    std::ifstream in(folder + "/" + table + ".json");
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_array()) continue;  // a missing table: its requests answer CONFIG_ERROR
    for (const auto& r : json) tables_[table][number(r, key)].push_back(r);
  }
}

// Suits tables with one row per key; where there are more, the first is returned. The pointer
// leads into tables_, not to a copy.
const nlohmann::json* BagService::row(const std::string& table, std::int64_t id) const {
  const Rows& rows = list(table, id);
  return rows.empty() ? nullptr : &rows.front();
}

// Returns a reference, so an unknown table or key needs an empty list that outlives the call.
// Callers can loop over the result without a check.
const BagService::Rows& BagService::list(const std::string& table, std::int64_t key) const {
  static const Rows none;
  auto t = tables_.find(table);
  if (t == tables_.end()) return none;
  auto r = t->second.find(key);
  return r == t->second.end() ? none : r->second;
}

bool BagService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  switch (cmd) {
    case game_cmd::CUseProp: useProp(body, send); return true;
    case game_cmd::CSaleItem: saleItem(body, send); return true;
    case game_cmd::CComposeChip: composeChip(body, send); return true;
    case game_cmd::CSaleHero: saleHeroes(body, send); return true;
    case game_cmd::CBatchSaleItems: batchSale(body, send); return true;
    case game_cmd::CDecomposeGet: decompose(body, true, send); return true;
    case game_cmd::CDecompose: decompose(body, false, send); return true;
    case game_cmd::CRebornGet: reborn(body, true, send); return true;
    case game_cmd::CReborn: reborn(body, false, send); return true;
    default: return false;
  }
}

// Multiplies each row's number by times: a row of 3 used 5 times becomes one reward of 15. An
// unknown reward id gives an empty list.
std::vector<pro_common::RewardInfo> BagService::rewardsOf(std::int64_t rewardId, std::int64_t times) const {
  std::vector<pro_common::RewardInfo> out;
  for (const auto& r : list("st_reward", rewardId))
    out.push_back(reward(static_cast<int>(number(r, "reward_type")), number(r, "item_id"), number(r, "number") * times));
  return out;
}

// Works out the gains first, with the meaning of param1 set by the prop's effect: a reward list, a
// choice list, or an amount per prop. For the amount, a param1 of 60 and 2 props give 120.
// Refusals can still happen during this step, so the prop is taken after it.
void BagService::useProp(std::string_view body, const Send& send) {
  pro_item::CUseProp msg;
  pro_item::SUseProp reply;
  const nlohmann::json* prop = parse(msg, body) ? row("st_prop", msg.prop_id()) : nullptr;
  const std::int64_t count = msg.use_number();
  reply.set_prop_id(msg.prop_id());
  reply.set_use_number(msg.use_number());
  if (!prop || count <= 0) {
    reply.set_ret(error_message::CONFIG_ERROR);
    return send(game_cmd::SUseProp, &reply);
  }
  // Only the prop named is ever taken, and only when enough of it is held.
  if (goods_.count(PlayerGoods::kItem, msg.prop_id()) < count) {
    reply.set_ret(error_message::PROP_NOTENOUGH);
    return send(game_cmd::SUseProp, &reply);
  }
  std::vector<pro_common::RewardInfo> gains;
  const int effect = static_cast<int>(number(*prop, "effect"));
  const std::int64_t param = number(*prop, "param1");
  if (effect == kEffectRewardBox || effect == kEffectRewardSet) {
    gains = rewardsOf(param, count);
  } else if (effect == kEffectChoice) {
    const Rows& choices = list("st_reward_choice", param);
    const int sub = msg.sub_id();
    // A choice row names its number in `sub_id`; rows without one count in list order from 1.
    const nlohmann::json* chosen = nullptr;
    // The loop does not stop at a match, so if two rows carry the same number the later one is
    // chosen.
    for (std::size_t i = 0; i < choices.size(); ++i) {
      const std::int64_t id = choices[i].contains("sub_id") ? number(choices[i], "sub_id") : static_cast<std::int64_t>(i + 1);
      if (id == sub) chosen = &choices[i];
    }
    if (!chosen) {
      reply.set_ret(error_message::CONFIG_ERROR);
      return send(game_cmd::SUseProp, &reply);
    }
    gains.push_back(reward(static_cast<int>(number(*chosen, "reward_type")), number(*chosen, "item_id"), number(*chosen, "number") * count));
  } else if (effect == kEffectStamina) {
    gains.push_back(reward(PlayerGoods::kItem, 3, param * count));
  } else if (effect == kEffectVigor) {
    gains.push_back(reward(PlayerGoods::kItem, 4, param * count));
  } else {
    reply.set_ret(error_message::CONFIG_ERROR);
    return send(game_cmd::SUseProp, &reply);
  }
  goods_.add(PlayerGoods::kItem, msg.prop_id(), -count, send);
  for (const auto& g : gains) {
    goods_.give(g, send);
    *reply.add_rewards() = g;
  }
  reply.set_ret(error_message::SUCCESS);
  send(game_cmd::SUseProp, &reply);
}

void BagService::saleItem(std::string_view body, const Send& send) {
  pro_item::CSaleItem msg;
  pro_item::SSaleItem reply;
  const bool parsed = parse(msg, body);
  const auto& item = msg.item();
  const int kind = item.item_type();
  const nlohmann::json* prop = parsed ? row(kind == PlayerGoods::kChip ? "st_chip" : "st_prop", item.item_id()) : nullptr;
  // For props, sell_type 1 is the permission to sell. Chips need no such value here, and their
  // sell_type is not looked at; batchSale() reads it as a currency instead.
  const bool sellable = prop && (kind == PlayerGoods::kChip || number(*prop, "sell_type") == 1);
  if (!sellable || item.number() <= 0) {
    reply.set_ret(error_message::CONFIG_ERROR);
    return send(game_cmd::SSaleItem, &reply);
  }
  if (goods_.count(kind, item.item_id()) < item.number()) {
    reply.set_ret(error_message::PROP_NOTENOUGH);
    return send(game_cmd::SSaleItem, &reply);
  }
  goods_.add(kind, item.item_id(), -item.number(), send);
  // The price is per piece: 3 pieces at 50 give 150 gold.
  const auto gold = reward(PlayerGoods::kItem, kGoldItem, number(*prop, "price") * item.number());
  goods_.give(gold, send);
  *reply.add_rewards() = gold;
  reply.set_ret(error_message::SUCCESS);
  send(game_cmd::SSaleItem, &reply);
}

void BagService::saleHeroes(std::string_view body, const Send& send) {
  pro_hero::CSaleHero msg;
  pro_hero::SSaleHero reply;
  if (!parse(msg, body) || msg.ids().empty()) {
    reply.set_ret(error_message::CONFIG_ERROR);
    return send(game_cmd::SSaleHero, &reply);
  }
  // Only idle pets of quality 3 or lower are sold, the first two static pets never; one pet
  // that may not be sold refuses the whole sale.
  std::int64_t price = 0;
  // Collects the accepted pets so that a uid listed twice is refused; otherwise one pet's price
  // would be added twice. It also allows one removal call after the whole list has passed.
  std::vector<std::int64_t> ids;
  for (const auto uid : msg.ids()) {
    const auto* hero = goods_.hero(uid);
    const nlohmann::json* config = hero ? row("st_hero", hero->hero_id()) : nullptr;
    if (!config || hero->position() != 0 || number(*config, "quality") > 3 || hero->hero_id() <= 2 ||
        std::find(ids.begin(), ids.end(), uid) != ids.end()) {
      reply.set_ret(error_message::CONFIG_ERROR);
      return send(game_cmd::SSaleHero, &reply);
    }
    price += number(*config, "price");
    ids.push_back(uid);
  }
  goods_.removeHeroes(ids, send);
  const auto gold = reward(PlayerGoods::kItem, kGoldItem, price);
  goods_.give(gold, send);
  *reply.add_rewards() = gold;
  reply.set_ret(error_message::SUCCESS);
  send(game_cmd::SSaleHero, &reply);
}

void BagService::batchSale(std::string_view body, const Send& send) {
  pro_item::CBatchSaleItems msg;
  pro_item::SBatchSaleItems reply;
  const bool parsed = parse(msg, body);
  // Sums per currency, so the reply has one reward for each: 3 chips at 10 and 4 at 5 in the same
  // currency give a single reward of 50. A chip whose sell_type is 0 is paid in gold.
  std::map<std::int64_t, std::int64_t> paid;  // currency -> amount
  std::set<std::int64_t> listed;
  // Everything is checked before anything is taken; a stack listed twice is a malformed
  // request, never a sale paid twice.
  for (const auto& item : msg.item()) {
    // The id alone is enough as a key, because an item of a kind other than kPetChip is refused
    // below.
    if (parsed && !listed.insert(item.item_id()).second) {
      reply.set_ret(error_message::ITEMS_IS_WRONG);
      return send(game_cmd::SBatchSaleItems, &reply);
    }
    const nlohmann::json* chip = row("st_chip", item.item_id());
    if (!parsed || item.item_type() != PlayerGoods::kPetChip || !chip || item.number() <= 0 ||
        goods_.count(PlayerGoods::kPetChip, item.item_id()) < item.number()) {
      reply.set_ret(error_message::PROP_NOTENOUGH);
      return send(game_cmd::SBatchSaleItems, &reply);
    }
    const std::int64_t currency = number(*chip, "sell_type") != 0 ? number(*chip, "sell_type") : kGoldItem;
    paid[currency] += number(*chip, "price") * item.number();
  }
  // An empty list passes through the loop without a refusal, so it needs its own. A body that did
  // not parse and left no items ends here too.
  if (msg.item().empty()) {
    reply.set_ret(error_message::CONFIG_ERROR);
    return send(game_cmd::SBatchSaleItems, &reply);
  }
  for (const auto& item : msg.item()) goods_.add(PlayerGoods::kPetChip, item.item_id(), -item.number(), send);
  for (const auto& [currency, amount] : paid) {
    const auto gain = reward(PlayerGoods::kItem, currency, amount);
    goods_.give(gain, send);
    *reply.add_rewards() = gain;
  }
  reply.set_ret(error_message::SUCCESS);
  send(game_cmd::SBatchSaleItems, &reply);
}

void BagService::composeChip(std::string_view body, const Send& send) {
  pro_item::CComposeChip msg;
  pro_item::SComposeChip reply;
  const nlohmann::json* chip = parse(msg, body) ? row("st_chip", msg.chip_id()) : nullptr;
  // Pet chips only (chip type 1): they become the pet they name.
  if (!chip || number(*chip, "chip_type") != 1) {
    reply.set_ret(error_message::CONFIG_ERROR);
    return send(game_cmd::SComposeChip, &reply);
  }
  const std::int64_t need = number(*chip, "use_number");
  // A need of 0 or less is refused as well, since it would otherwise hand out a pet for no chips.
  if (need <= 0 || goods_.count(PlayerGoods::kPetChip, msg.chip_id()) < need) {
    reply.set_ret(error_message::PROP_NOTENOUGH);
    return send(game_cmd::SComposeChip, &reply);
  }
  goods_.add(PlayerGoods::kPetChip, msg.chip_id(), -need, send);
  goods_.addHero(number(*chip, "target_id"), send);
  reply.set_ret(error_message::SUCCESS);
  send(game_cmd::SComposeChip, &reply);
}

// Computes what the whole list would give, without changing anything. One bad entry refuses
// everything: those returns build a fresh Yield with no rewards, so a partial result never reaches
// the caller.
BagService::Yield BagService::decomposeYield(const google::protobuf::RepeatedPtrField<pro_item::DecomposeData>& datas) const {
  Yield yield;
  if (datas.empty()) {
    yield.ret = error_message::CONFIG_ERROR;
    return yield;
  }
  // Kinds of the decomposition table: 1 materials, 2 pets, 3 pet chips, 4 balls.
  auto tableKind = [](int itemType) {
    switch (itemType) {
      case PlayerGoods::kEquipUp: return 1;
      case PlayerGoods::kPet: return 2;
      case PlayerGoods::kPetChip: return 3;
      case PlayerGoods::kBall: return 4;
      default: return 0;
    }
  };
  auto ownTable = [](int itemType) {
    return itemType == PlayerGoods::kPetChip ? "st_chip" : itemType == PlayerGoods::kBall ? "st_morlball" : "st_prop";
  };
  // Keyed by reward type and item id, so equal rewards from different entries are merged into one.
  // The map also puts the rewards in order of type and id.
  std::map<std::pair<int, std::int64_t>, std::int64_t> summed;
  // A pet (by unique id) or a stack (by kind and id) listed twice is a malformed request.
  std::set<std::pair<int, std::int64_t>> listed;
  for (const auto& d : datas) {
    const bool pet = d.item_type() == PlayerGoods::kPet;
    // Pets use their unique id here, so two pets of the same kind can be decomposed together,
    // while the item type in the key keeps equal ids of different kinds apart.
    if (!listed.insert({d.item_type(), pet ? d.unique_id() : d.item_id()}).second) return {error_message::ITEMS_IS_WRONG, {}};
    const int kind = tableKind(d.item_type());
    std::int64_t times = 1, aptitude = 0;
    if (d.item_type() == PlayerGoods::kPet) {
      const auto* hero = goods_.hero(d.unique_id());
      // Pets in a battle slot or among the reinforcements are never decomposed.
      if (!hero || hero->position() != 0) return {error_message::CONFIG_ERROR, {}};
      const nlohmann::json* info = row("st_hero", hero->hero_id());
      aptitude = info ? number(*info, "aptitude") : 0;
    } else {
      // A stack is decomposed whole: the count comes from the goods held, not from the request.
      // With 5 held and a reward row of 3, the yield is 15. decompose() relies on this when it
      // sets the stack to 0.
      times = goods_.count(d.item_type(), d.item_id());
      if (kind == 0 || times <= 0) return {error_message::CONFIG_ERROR, {}};
      const nlohmann::json* info = row(ownTable(d.item_type()), d.item_id());
      aptitude = info ? number(*info, "aptitude") : 0;
    }
    // The decomposition row of exactly the kind and the item's aptitude, as the client's picker
    // reads it; an item without its row cannot be decomposed.
    const Rows rows = list("st_decompose", kind);
    const auto pick = std::find_if(rows.begin(), rows.end(), [aptitude](const auto& r) { return number(r, "aptitude") == aptitude; });
    if (pick == rows.end()) return {error_message::CONFIG_ERROR, {}};
    for (const auto& r : rewardsOf(number(*pick, "reward_id"), times)) summed[{r.reward_type(), r.item_id()}] += r.number();
  }
  for (const auto& [key, number] : summed) yield.rewards.push_back(reward(key.first, key.second, number));
  yield.ret = error_message::SUCCESS;
  return yield;
}

// Both requests are read as CDecompose and go through decomposeYield(), so the preview shows what
// the real request would give for the same goods.
void BagService::decompose(std::string_view body, bool preview, const Send& send) {
  pro_item::CDecompose msg;
  Yield yield = parse(msg, body) ? decomposeYield(msg.datas()) : Yield{error_message::CONFIG_ERROR, {}};
  if (preview) {
    pro_item::SDecomposeGet reply;
    reply.set_ret(yield.ret);
    for (const auto& r : yield.rewards) *reply.add_rewards() = r;
    return send(game_cmd::SDecomposeGet, &reply);
  }
  pro_item::SDecompose reply;
  reply.set_ret(yield.ret);
  // Everything is taken before anything is given. A reward may be of the same kind and id as a
  // decomposed stack, and setting that stack to 0 afterwards would wipe it out.
  if (yield.ret == error_message::SUCCESS) {
    std::vector<std::int64_t> pets;
    for (const auto& d : msg.datas()) {
      if (d.item_type() == PlayerGoods::kPet)
        pets.push_back(d.unique_id());
      else
        goods_.set(d.item_type(), d.item_id(), 0, send);
    }
    if (!pets.empty()) goods_.removeHeroes(pets, send);
    for (const auto& r : yield.rewards) {
      goods_.give(r, send);
      *reply.add_rewards() = r;
    }
  }
  send(game_cmd::SDecompose, &reply);
}

// Chooses the rule by item type; types other than treasures and pets cannot be reborn. Like
// decomposeYield(), it only computes, and reborn() does the resetting.
BagService::Yield BagService::rebornYield(int itemType, std::int64_t uniqueId) const {
  if (itemType == PlayerGoods::kTreasure) return treasureRebornYield(uniqueId);
  if (itemType != PlayerGoods::kPet) return {error_message::CONFIG_ERROR, {}};
  return petRebornYield(uniqueId);
}

// An unworn treasure that was levelled, fed or refined: gold for its levels and refines, and
// the exp treasure's worth of gold for its experience.
BagService::Yield BagService::treasureRebornYield(std::int64_t uniqueId) const {
  // An unset treasure_ lookup is treated like an unknown id, as calling an empty std::function
  // would throw.
  const pro_treasure::bjdata* treasure = treasure_ ? treasure_(uniqueId) : nullptr;
  if (!treasure || treasure->position() != 0) return {error_message::CONFIG_ERROR, {}};
  if (treasure->level() <= 1 && treasure->exp() <= 0 && treasure->refine_level() <= 0) return {error_message::CONFIG_ERROR, {}};
  // For example, level 5, refine level 2 and 300 experience give 400 + 400 + 300 = 1100 gold.
  const std::int64_t gold = 100 * std::max(0, treasure->level() - 1) + 200 * treasure->refine_level() + treasure->exp();
  return {error_message::SUCCESS, {reward(PlayerGoods::kItem, kGoldItem, std::max<std::int64_t>(gold, 1))}};
}

BagService::Yield BagService::petRebornYield(std::int64_t uniqueId) const {
  const auto* hero = goods_.hero(uniqueId);
  // Only an idle pet that was raised in some way can be reborn.
  if (!hero || hero->position() != 0 || PlayerGoods::untouched(*hero)) return {error_message::CONFIG_ERROR, {}};
  Yield yield{error_message::SUCCESS, {}};
  // Level 1 is the starting point, so level 11 returns 1000 gold.
  yield.rewards.push_back(reward(PlayerGoods::kItem, kGoldItem, 100 * (hero->hero_level() - 1)));
  // Experience returns one of item 10003 and one more for each full 1000: 999 gives 1, 2500 gives
  // 3, and no experience gives none.
  if (hero->hero_exp() > 0) yield.rewards.push_back(reward(PlayerGoods::kItem, 10003, 1 + hero->hero_exp() / 1000));
  return yield;
}

void BagService::reborn(std::string_view body, bool preview, const Send& send) {
  pro_item::CReborn msg;
  // The yield has to be computed before the reset below, because it reads the levels and
  // experience that the reset clears.
  Yield yield = parse(msg, body) ? rebornYield(msg.item_type(), msg.unique_id()) : Yield{error_message::CONFIG_ERROR, {}};
  if (preview) {
    pro_item::SRebornGet reply;
    reply.set_ret(yield.ret);
    for (const auto& r : yield.rewards) *reply.add_items() = r;
    return send(game_cmd::SRebornGet, &reply);
  }
  pro_item::SReborn reply;
  reply.set_ret(yield.ret);
  if (yield.ret == error_message::SUCCESS && msg.item_type() == PlayerGoods::kTreasure) {
    // Neither the lookup nor its result needs a check here: SUCCESS for a treasure means that
    // treasureRebornYield() has just found it the same way. The changes go straight into the
    // record the lookup points to, and the push then tells the client.
    pro_treasure::bjdata* treasure = treasure_(msg.unique_id());
    treasure->set_level(1);
    treasure->set_exp(0);
    treasure->set_refine_level(0);
    pro_treasure::SNewTreasureChange changed;
    *changed.add_data() = *treasure;
    send(game_cmd::SNewTreasureChange, &changed);
    for (const auto& r : yield.rewards) {
      goods_.give(r, send);
      *reply.add_items() = r;
    }
  } else if (yield.ret == error_message::SUCCESS) {
    // A copy is changed and handed to replaceHero(), so fields not reset here, such as the pet's
    // own id, are carried over. The pointer cannot be null, as petRebornYield() found the pet
    // before it returned SUCCESS.
    pro_hero::heroProto hero = *goods_.hero(msg.unique_id());
    hero.set_hero_level(1);
    hero.set_hero_exp(0);
    hero.set_breakup_level(0);
    goods_.replaceHero(hero, send);
    for (const auto& r : yield.rewards) {
      goods_.give(r, send);
      *reply.add_items() = r;
    }
  }
  send(game_cmd::SReborn, &reply);
}

}  // namespace devserver
