/*
 * Turns a servant growth request into one step of change on the servant the player holds: `handle`
 * picks the request by its command, parses it and calls one method, which returns a result code.
 * The methods share a pattern: find the servant by static id, check the request against the tables
 * and the player's goods, then spend and change the record. Goods live in PlayerGoods and idle
 * treasures in LineupService, both held by reference, so they must outlive this object. The tables
 * are read once, in the constructor, which lets the methods hold plain pointers to their rows.
 */
#include "ServantGrowthService.h"
#include "ItemIds.h"

#include "ServerRules.h"
#include "TableRows.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_guild.pb.h"
#include "pro_hero.pb.h"
#include "pro_treasure.pb.h"

#include <algorithm>

namespace devserver {

namespace {

// The value in a prop's `effect` column that marks a rune gem; updateRune refuses a prop with
// another one.
constexpr int kRuneGem = 5;
// Positions 1 to 4 are the small runes and 5 is the core rune, whose cap and bonus limit follow
// rules of their own.
constexpr int kCoreRune = 5;
constexpr int kSkillSlots = ServantGrowthService::kSkillSlots;

// A record without the field counts as advance 1, not 0, so a skill slot with an unlock of 1 is
// open from the start.
int advance(const pro_hero::heroProto& s) { return s.has_advance() ? s.advance() : 1; }

// The level of a rune, 0 for one never fed.
pro_hero::RuneInfo* rune(pro_hero::heroProto& s, int pos) {
  // Hands out a record to change, so a position not seen before gets a new one here; runeLevel
  // below only reads and adds nothing.
  for (auto& r : *s.mutable_runes())
    if (r.rune_pos() == pos) return &r;
  auto* added = s.add_runes();
  added->set_rune_pos(pos);
  return added;
}

int runeLevel(const pro_hero::heroProto& s, int pos) {
  for (const auto& r : s.runes())
    if (r.rune_pos() == pos) return r.rune_level();
  // A small rune without a record thus counts as level 0, which makes runeCap hold the core rune
  // at 0 too.
  return 0;
}

int runeCap(const pro_hero::heroProto& s, int pos) {
  // Small runes stop at the servant's level rounded down to a multiple of 5: integer division
  // makes 47 / 5 * 5 = 45, and below level 5 the cap is 0.
  if (pos != kCoreRune) return s.hero_level() / 5 * 5;
  // The core rune may have one level for every 5 levels of the lowest small rune: small runes at
  // 40, 35, 50 and 45 allow core level 7. Starting from 120 limits the core rune to 24, however
  // high the small ones are.
  int lowest = 120;
  for (int small = 1; small < kCoreRune; ++small) lowest = std::min(lowest, runeLevel(s, small));
  return lowest / 5;
}

// The same rule as the client: a stored level above 0, else 1 once the advance opened the slot
// (`unlocks`: the advance that opens each slot, from slot 1).
int skillLevel(const pro_hero::heroProto& s, int slot, const std::array<int, kSkillSlots>& unlocks) {
  // Slots count from 1, the stored list from 0. The size test comes first because the list may be
  // shorter than the slot number; a stored 0 falls through to the unlock rule as if nothing were
  // stored.
  if (slot <= s.skill_levels_size() && s.skill_levels(slot - 1) > 0) return s.skill_levels(slot - 1);
  // With an unlock of 3, a servant at advance 2 gets 0 (closed) and one at advance 3 gets 1.
  return advance(s) >= unlocks[static_cast<std::size_t>(slot - 1)] ? 1 : 0;
}

}  // namespace

ServantGrowthService::ServantGrowthService(PlayerGoods& goods, LineupService& lineup, const std::string& tablesFolder, const ServerRules& rules)
    : goods_(goods), lineup_(lineup) {
  heroes_ = readTable(tablesFolder, "st_hero");
  treasures_ = readTable(tablesFolder, "st_treasure");
  growup_ = readTable(tablesFolder, "st_treasure_growup");
  refines_ = readTable(tablesFolder, "st_treasure_refine");
  breaches_ = readTable(tablesFolder, "st_hero_breach");
  chips_ = readTable(tablesFolder, "st_chip");
  props_ = readTable(tablesFolder, "st_prop");
  runes_ = readTable(tablesFolder, "st_runes");
  learns_ = readTable(tablesFolder, "st_learn");
  consts_ = readTable(tablesFolder, "st_const_data");
  // Rules are copied into members here, so the reference is not needed after construction.
  treasureLevel_ = static_cast<int>(rules["servant_treasure_level"]);
  // The keys run from servant_skill_1_advance to servant_skill_4_advance. Raising kSkillSlots
  // needs a declared rule for each new slot, or ServerRules throws here.
  for (int slot = 1; slot <= kSkillSlots; ++slot)
    skillUnlocks_[static_cast<std::size_t>(slot - 1)] = static_cast<int>(rules["servant_skill_" + std::to_string(slot) + "_advance"]);
  for (const auto& row : refines_) refineTop_ = std::max(refineTop_, static_cast<int>(number(row, "refine_level")));
  for (const auto& row : breaches_) {
    topBreachLevel_ = std::max(topBreachLevel_, static_cast<int>(number(row, "breach_level")));
    // The highest step of the whole table is taken as the length of every level; a level with
    // fewer rows would end in CONFIG_ERROR in `breach`.
    stepsPerLevel_ = std::max(stepsPerLevel_, static_cast<int>(number(row, "step")));
  }
}

// True means the command was one of these and has been answered, also when it was refused; false
// means nothing was sent. The method runs before the reply goes out, and a body that does not
// parse gets the same code as a servant not held.
bool ServantGrowthService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  switch (cmd) {
    case game_cmd::CPutOnTreasure: {
      pro_treasure::CPutOnTreasure request;
      const int ret = parse(request, body) ? putOnTreasure(request.hero_id(), request.treasure_id(), send) : error_message::ERROR_REQ_ID;
      sendRet<pro_treasure::SPutOnTreasure>(game_cmd::SPutOnTreasure, ret, send);
      return true;
    }
    case game_cmd::CEnhanceTreasure: {
      pro_treasure::CEnhanceTreasure request;
      const int ret = parse(request, body) ? enhanceTreasure(request.hero_id(), request.price_type(), send) : error_message::ERROR_REQ_ID;
      sendRet<pro_treasure::SEnhanceTreasure>(game_cmd::SEnhanceTreasure, ret, send);
      return true;
    }
    case game_cmd::CRefineTreasure: {
      pro_treasure::CRefineTreasure request;
      const int ret = parse(request, body) ? refineTreasure(request.hero_id(), send) : error_message::ERROR_REQ_ID;
      sendRet<pro_treasure::SRefineTreasure>(game_cmd::SRefineTreasure, ret, send);
      return true;
    }
    case game_cmd::CHeroBreach: {
      pro_hero::CHeroBreach request;
      const int ret = parse(request, body) ? breach(request.hero_id(), send) : error_message::ERROR_REQ_ID;
      sendRet<pro_hero::SHeroBreach>(game_cmd::SHeroBreach, ret, send);
      return true;
    }
    case game_cmd::CChangeSpecial: {
      pro_guild::CChangeSpecial request;
      const int ret = parse(request, body) ? changeSpecial(request.hero_id(), request.special_pos()) : error_message::ERROR_REQ_ID;
      sendRet<pro_guild::SChangeSpecial>(game_cmd::SChangeSpecial, ret, send);
      return true;
    }
    case game_cmd::CUpdateRune: {
      pro_equip::CUpdateRune request;
      pro_equip::SUpdateRune reply;
      // updateRune fills the rune fields itself, and only on success, so a refusal carries the
      // result code alone.
      reply.set_ret(parse(request, body) ? updateRune(request.hero_id(), request.rune_pos(), request.prop_id(),
                                                      request.prop_number(), reply, send)
                                         : error_message::ERROR_REQ_ID);
      send(game_cmd::SUpdateRune, &reply);
      return true;
    }
    case game_cmd::CUpdateSkill: {
      pro_hero::CUpdateSkill request;
      const int ret = parse(request, body) ? updateSkill(request.hero_id(), request.skill_pos(), send) : error_message::ERROR_REQ_ID;
      sendRet<pro_hero::SUpdateSkill>(game_cmd::SUpdateSkill, ret, send);
      return true;
    }
    default: return false;
  }
}

pro_hero::heroProto* ServantGrowthService::servant(std::int64_t staticId) {
  // Requests name a servant by static id while the record to change is reached by the held pet's
  // own id, hence two lookups. The result is nullptr when the player holds none of that kind.
  const pro_hero::heroProto* found = goods_.servant(staticId);
  return found ? goods_.mutableHero(found->id()) : nullptr;
}

const nlohmann::json* ServantGrowthService::heroRow(std::int64_t staticId) const {
  return findRow(heroes_, "config_id", staticId);
}

std::int64_t ServantGrowthService::ownTreasure(std::int64_t staticId) const {
  // Searches the treasure table backwards, by the servant a treasure belongs to. 0 stands for
  // none, which is why putOnTreasure refuses a requested id of 0 before it compares.
  const nlohmann::json* row = findRow(treasures_, "hero_id", staticId);
  return row ? number(*row, "config_id") : 0;
}

std::vector<std::int64_t> ServantGrowthService::spareCopies(std::int64_t treasureId) {
  // Collects the ids of single held copies, not the static id they share, since these are what
  // removeTreasures is given.
  std::vector<std::int64_t> ids;
  for (const auto& t : lineup_.treasures().data())
    if (t.treasure_id() == treasureId && t.position() == 0 && t.level() <= 1 && t.refine_level() == 0) ids.push_back(t.id());
  return ids;
}

int ServantGrowthService::putOnTreasure(std::int64_t staticId, std::int64_t treasureId, const Send& send) {
  pro_hero::heroProto* s = servant(staticId);
  if (s == nullptr) return error_message::ERROR_REQ_ID;
  if (treasureId == 0 || treasureId != ownTreasure(staticId)) return error_message::ERROR_PROP;
  if (s->treasure_id() != 0) return error_message::ERROR_POS;
  const auto copies = spareCopies(treasureId);
  if (copies.empty()) return error_message::TREASURE_NOTENOUGH;
  // Wearing uses a copy up: it leaves the player's treasures, and the servant keeps only the
  // static id, with the enhance and refine levels in its own record.
  lineup_.removeTreasures({copies.front()}, send);
  s->set_treasure_id(static_cast<std::int32_t>(treasureId));
  return error_message::SUCCESS;
}

int ServantGrowthService::enhanceTreasure(std::int64_t staticId, int priceType, const Send& send) {
  pro_hero::heroProto* s = servant(staticId);
  if (s == nullptr) return error_message::ERROR_REQ_ID;
  if (goods_.playerLevel() < treasureLevel_) return error_message::LEVEL_NOTENOUGH;
  if (s->treasure_id() == 0) return error_message::ERROR_POS;
  // The cap is the player's level rounded down to tens: at player level 37 a treasure at 29 may
  // still rise to 30, and one at 30 is refused.
  if (s->treasure_enhance_level() >= goods_.playerLevel() / 10 * 10) return error_message::LEVEL_NOTENOUGH;
  // The row of the current level holds the price of the next one, so the first step from 0 is paid
  // from row 0.
  const nlohmann::json* cost = findRow(growup_, "level", s->treasure_enhance_level());
  if (cost == nullptr) return error_message::CONFIG_ERROR;
  // Type 1 pays with gold and type 2 with diamonds. This has to come before the choices below,
  // which take anything but 1 as diamonds.
  if (priceType != 1 && priceType != 2) return error_message::ERROR_REQ_ID;
  const std::int64_t currency = priceType == 1 ? kGoldItem : kDiamondItem;
  const std::int64_t price = number(*cost, priceType == 1 ? "need_gold" : "need_diamond");
  if (goods_.count(PlayerGoods::kItem, currency) < price)
    return priceType == 1 ? error_message::GOLD_NOTENOUGH : error_message::DIAMOND_NOTENOUGH;
  goods_.add(PlayerGoods::kItem, currency, -price, send);
  s->set_treasure_enhance_level(s->treasure_enhance_level() + 1);
  return error_message::SUCCESS;
}

int ServantGrowthService::refineTreasure(std::int64_t staticId, const Send& send) {
  pro_hero::heroProto* s = servant(staticId);
  if (s == nullptr) return error_message::ERROR_REQ_ID;
  if (goods_.playerLevel() < treasureLevel_) return error_message::LEVEL_NOTENOUGH;
  if (s->treasure_id() == 0) return error_message::ERROR_POS;
  if (s->treasure_refine_level() >= refineTop_) return error_message::ERROR_NUMBER;
  // As with enhancing, the current level's row prices the next step: going from refine level 2 to
  // 3 reads row 2.
  const nlohmann::json* cost = findRow(refines_, "refine_level", std::min(s->treasure_refine_level(), refineTop_ - 1));
  if (cost == nullptr) return error_message::CONFIG_ERROR;
  std::int64_t stone = 0;
  for (const auto& c : consts_)
    if (c.value("key", "") == "refine_stone_id") stone = number(c, "value");
  const std::int64_t stones = number(*cost, "need_stone"), copiesNeeded = number(*cost, "need_treasure");
  if (goods_.count(PlayerGoods::kItem, stone) < stones) return error_message::PROP_NOTENOUGH;
  auto copies = spareCopies(s->treasure_id());
  // Stones and copies are both checked before either is taken, so a refusal leaves the player with
  // all of them.
  if (static_cast<std::int64_t>(copies.size()) < copiesNeeded) return error_message::TREASURE_NOTENOUGH;
  goods_.add(PlayerGoods::kItem, stone, -stones, send);
  // Keeps the first copies found, as many as the step costs. The size check above makes this a
  // cut; growing the list would add ids of 0.
  copies.resize(static_cast<std::size_t>(copiesNeeded));
  if (!copies.empty()) lineup_.removeTreasures(copies, send);
  s->set_treasure_refine_level(s->treasure_refine_level() + 1);
  return error_message::SUCCESS;
}

const nlohmann::json* ServantGrowthService::breachRow(int level, int step) const {
  for (const auto& row : breaches_)
    if (number(row, "breach_level") == level && number(row, "step") == step) return &row;
  return nullptr;
}

int ServantGrowthService::breach(std::int64_t staticId, const Send& send) {
  pro_hero::heroProto* s = servant(staticId);
  if (s == nullptr) return error_message::ERROR_REQ_ID;
  const int level = s->hero_breach_level(), steps = s->hero_breach_time();
  // Only the last step of the last level is the end; a servant at the top level with steps left
  // goes on.
  if (level >= topBreachLevel_ && steps >= stepsPerLevel_) return error_message::ERROR_NUMBER;
  // A step is priced by the row it leads to. With 4 steps to a level, a servant at level 1 step 2
  // pays row (1, 3), and one at level 1 step 4 pays row (2, 0), which opens level 2.
  const nlohmann::json* next = steps >= stepsPerLevel_ ? breachRow(level + 1, 0) : breachRow(level, steps + 1);
  if (next == nullptr) return error_message::CONFIG_ERROR;
  if (goods_.playerLevel() < number(*next, "player_level")) return error_message::LEVEL_NOTENOUGH;
  const nlohmann::json* chip = nullptr;
  for (const auto& row : chips_)
    if (number(row, "chip_type") == kServantChipType && number(row, "target_id") == staticId) chip = &row;
  if (chip == nullptr) return error_message::CONFIG_ERROR;
  const std::int64_t chipId = number(*chip, "config_id");
  const std::int64_t chips = number(*next, "hero_piece_count"), stones = number(*next, "breach_stone_count");
  if (goods_.count(PlayerGoods::kPetChip, chipId) < chips) return error_message::CHIP_NOTENOUGH;
  if (goods_.count(PlayerGoods::kItem, kBreakStone) < stones) return error_message::PROP_NOTENOUGH;
  goods_.add(PlayerGoods::kPetChip, chipId, -chips, send);
  goods_.add(PlayerGoods::kItem, kBreakStone, -stones, send);
  if (steps >= stepsPerLevel_) {
    s->set_hero_breach_level(level + 1);
    s->set_hero_breach_time(0);
  } else {
    s->set_hero_breach_time(steps + 1);
  }
  return error_message::SUCCESS;
}

int ServantGrowthService::changeSpecial(std::int64_t staticId, int special) {
  pro_hero::heroProto* s = servant(staticId);
  if (s == nullptr) return error_message::ERROR_REQ_ID;
  if (special < 1 || special > 4) return error_message::ERROR_POS;
  // Each special owns two neighbouring bits, attack below defence: special 1 has the values 2 and
  // 4, special 4 has 128 and 256. ServantService::starUp sets the attack bit when a new star opens
  // the special, so both places must keep the same layout.
  const int attack = 1 << (2 * special - 1), defence = 1 << (2 * special);
  const int bits = s->special_change();
  // A locked special has neither form; an open one switches to the other form.
  if ((bits & (attack | defence)) == 0) return error_message::ERROR_POS;
  // Clears one bit of the pair and sets the other, leaving the other specials alone: special 2 in
  // attack form (8) becomes 16.
  s->set_special_change((bits & attack) != 0 ? (bits & ~attack) | defence : (bits & ~defence) | attack);
  return error_message::SUCCESS;
}

int ServantGrowthService::updateRune(std::int64_t staticId, int pos, std::int64_t gem, int count, pro_equip::SUpdateRune& reply,
                                     const Send& send) {
  pro_hero::heroProto* s = servant(staticId);
  if (s == nullptr) return error_message::ERROR_REQ_ID;
  if (pos < 1 || pos > kCoreRune) return error_message::ERROR_POS;
  const nlohmann::json* gemRow = findRow(props_, "config_id", gem);
  if (gemRow == nullptr || number(*gemRow, "effect") != kRuneGem) return error_message::ERROR_PROP;
  if (count < 1 || goods_.count(PlayerGoods::kItem, gem) < count) return error_message::PROP_NOTENOUGH;
  const nlohmann::json* hero = heroRow(staticId);
  const std::int64_t runeId = hero ? number(*hero, pos == kCoreRune ? "core_rune" : ("rune" + std::to_string(pos)).c_str()) : 0;
  // Taken once, since feeding a rune never moves its own cap: a small rune's depends on the
  // servant's level, the core rune's on the small ones.
  const int cap = runeCap(*s, pos);
  pro_hero::RuneInfo* r = rune(*s, pos);
  if (runeId == 0) return error_message::CONFIG_ERROR;
  if (r->rune_level() >= cap) return error_message::ERROR_NUMBER;
  // Gems go in one at a time; the rune stops taking them at its cap.
  int used = 0;
  for (; used < count && r->rune_level() < cap; ++used) {
    // A gem gives five times its experience while the rune's level is not above the gem's
    // `param2`, a core level counting as five. With `param2` 20 a core rune at level 4 (20) gets
    // the bonus, at level 5 (25) it does not. This is judged anew for each gem, as the level may
    // have risen.
    const bool critical = number(*gemRow, "param2") >= (pos == kCoreRune ? r->rune_level() * 5 : r->rune_level());
    r->set_rune_exp(r->rune_exp() + number(*gemRow, "param1") * (critical ? 5 : 1));
    // One gem may fill several bars: with bars of 100 and 150, 300 experience gives two levels and
    // leaves 50.
    for (;;) {
      const nlohmann::json* bar = nullptr;
      for (const auto& row : runes_)
        if (number(row, "rune_id") == runeId && number(row, "level") == r->rune_level() + 1) bar = &row;
      if (bar == nullptr || r->rune_level() >= cap || r->rune_exp() < number(*bar, "exp")) break;
      r->set_rune_exp(r->rune_exp() - number(*bar, "exp"));
      r->set_rune_level(r->rune_level() + 1);
    }
  }
  // Experience left over at the cap is dropped, so none of it counts once the cap rises.
  if (r->rune_level() >= cap) r->set_rune_exp(0);
  // Takes the gems really fed, which may be fewer than the request offered.
  goods_.add(PlayerGoods::kItem, gem, -used, send);
  reply.set_hero_id(static_cast<std::int32_t>(staticId));
  reply.set_rune_pos(pos);
  reply.set_level(r->rune_level());
  reply.set_exp(r->rune_exp());
  return error_message::SUCCESS;
}

int ServantGrowthService::updateSkill(std::int64_t staticId, int slot, const Send& send) {
  pro_hero::heroProto* s = servant(staticId);
  if (s == nullptr) return error_message::ERROR_REQ_ID;
  if (slot < 1 || slot > kSkillSlots) return error_message::ERROR_POS;
  const nlohmann::json* hero = heroRow(staticId);
  const std::int64_t skill = hero ? number(*hero, ("skill" + std::to_string(slot)).c_str()) : 0;
  const nlohmann::json* learn = findRow(learns_, "config_id", skill);
  if (skill == 0 || learn == nullptr) return error_message::ERROR_POS;
  const int level = skillLevel(*s, slot, skillUnlocks_);
  if (level == 0) return error_message::ERROR_POS;
  // Level and price grow with the skill's current level, level 1 paying the base: a base of 10 and
  // an interval of 2 ask for servant level 14 to go from skill level 3 to 4.
  const std::int64_t needLevel = number(*learn, "hero_level") + (level - 1) * number(*learn, "interval_level");
  const std::int64_t gold = number(*learn, "basic_gold") + (level - 1) * number(*learn, "interval_gold");
  if (s->hero_level() < needLevel) return error_message::LEVEL_NOTENOUGH;
  if (goods_.count(PlayerGoods::kItem, kGoldItem) < gold) return error_message::GOLD_NOTENOUGH;
  goods_.add(PlayerGoods::kItem, kGoldItem, -gold, send);
  while (s->skill_levels_size() < kSkillSlots) s->add_skill_levels(0);
  // Writes down the levels that so far only followed from the advance. The list has to be at full
  // length first, as an entry past its end cannot be set. A closed slot is stored as 0, which
  // skillLevel still opens later through the advance.
  for (int i = 1; i <= kSkillSlots; ++i) s->set_skill_levels(i - 1, skillLevel(*s, i, skillUnlocks_));
  s->set_skill_levels(slot - 1, level + 1);
  return error_message::SUCCESS;
}

}  // namespace devserver
