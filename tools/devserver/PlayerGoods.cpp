/*
 * Holds what the player owns and tells the client when it changes. Currencies live in the shared
 * player record info_, other goods in items_ under kind and id, and pets in heroes_ under a unique
 * id. Rewards enter through give, which sends pets to addHero and the rest on to add; set stores a
 * new count and pushes it. New and replaced pets pass through shape_ before they are pushed, so
 * the client sees the same attributes as the store. setShape and startOver change the store
 * without a push.
 */
#include "PlayerGoods.h"

#include "packages/proto/GameCmd.h"
#include "player.pb.h"
#include "pro_morlball.pb.h"

#include <algorithm>

namespace devserver {

namespace {

// Items of the sample tables the sample player holds besides the generated ones: draw tickets,
// gift boxes, a choice box, potions, pet chips enough for one pet, summoning, awakening and bloodline
// materials, master chips, curse marks, advance equipment and the remains' chest keys.
struct Holding {
  // An id is unique only within its kind, so both together name an item.
  int kind;
  std::int64_t id;
  std::int64_t number;
};
// These counts are assigned, not added up: if a kind and id stood here twice, the later count
// would win.
constexpr Holding kTableItems[] = {
    {PlayerGoods::kItem, 10101, 3},  {PlayerGoods::kItem, 10102, 1},  {PlayerGoods::kItem, 10103, 2},
    {PlayerGoods::kItem, 10010, 4},  {PlayerGoods::kItem, 10014, 3},  {PlayerGoods::kItem, 10015, 2},
    {PlayerGoods::kItem, 10001, 5},  {PlayerGoods::kItem, 10003, 12}, {PlayerGoods::kItem, 4101, 30},
    {PlayerGoods::kEquipUp, 4001, 6}, {PlayerGoods::kEquipUp, 4002, 2}, {PlayerGoods::kPetChip, 2001, 25},
    {PlayerGoods::kItem, 4201, 12},   {PlayerGoods::kItem, 4202, 4},   {PlayerGoods::kItem, 4401, 20},
    {PlayerGoods::kItem, 30023, 20},  {PlayerGoods::kItem, 30024, 10},  {PlayerGoods::kItem, 30025, 5},
    {PlayerGoods::kItem, 30026, 2},   {PlayerGoods::kEquipUp, 4005, 3}, {PlayerGoods::kBall, 501, 2},
    {PlayerGoods::kItem, 10004, 4},   {PlayerGoods::kItem, 10005, 2},   {PlayerGoods::kItem, 4301, 6},
    {PlayerGoods::kItem, 5001, 10},   {PlayerGoods::kItem, 10020, 1},
    // Master chips (one master to raise a star, one short of it, one to summon) and curse marks.
    {PlayerGoods::kChip, 2005, 60},   {PlayerGoods::kChip, 2006, 40},   {PlayerGoods::kChip, 2007, 5},
    {PlayerGoods::kChip, 2008, 12},   {PlayerGoods::kItem, 30022, 15},  {PlayerGoods::kPetChip, 2103, 25},
    // The first advance rank's six pieces, one more of the first: a servant can wear them all.
    {PlayerGoods::kEquip, 1101, 2},   {PlayerGoods::kEquip, 1102, 1},   {PlayerGoods::kEquip, 1103, 1},
    {PlayerGoods::kEquip, 1104, 1},   {PlayerGoods::kEquip, 1105, 1},   {PlayerGoods::kEquip, 1106, 1},
    // Breakthrough stones and rune gems for the servants' later growth.
    {PlayerGoods::kItem, 30046, 20},  {PlayerGoods::kItem, 30101, 30},  {PlayerGoods::kItem, 30103, 5},
    // Keys of the remains' chests: five green, four blue, and one purple, short of the three it takes.
    {PlayerGoods::kItem, 30044, 5},   {PlayerGoods::kItem, 30045, 4},   {PlayerGoods::kItem, 30047, 1},
};

}  // namespace

PlayerGoods::PlayerGoods(pro_common::PlayerInfo& info, const pro_item::SItemData& items,
                         const pro_hero::SHerosData& heroes, bool tableItems)
    : info_(info) {
  // Filled before the table items, so a table item replaces the loaded count of the same kind and
  // id.
  for (const auto& item : items.item_datas()) items_[{item.item_type(), item.item_id()}] = item.number();
  if (tableItems)
    for (const auto& held : kTableItems) items_[{held.kind, held.id}] = held.number;
  heroes_.assign(heroes.hero().begin(), heroes.hero().end());
  // New pets are numbered above every loaded one: loaded ids 7 and 12 make the next at least 13.
  for (const auto& hero : heroes_) nextUniqueId_ = std::max(nextUniqueId_, hero.id() + 1);
}

// An item without an entry counts as 0. Currency ids are answered from info_ and never looked up
// in items_.
std::int64_t PlayerGoods::count(int kind, std::int64_t id) const {
  if (kind == kItem) {
    switch (id) {
      case 1: return info_.gold();
      case 2: return info_.diamond();
      case 3: return info_.energy();
      case 4: return info_.vigor();
      case 8: return info_.guard_times();
      // The shops' currencies, which the login's player record carries as the client reads them.
      case 9: return info_.elf_dollar();
      case 10: return info_.color_feather();
      case 11: return info_.morlball_piece();
      case 12: return info_.athletics_dollar();
      case 13: return info_.justice_point();
      default: break;
    }
  }
  auto it = items_.find({kind, id});
  return it == items_.end() ? 0 : it->second;
}

void PlayerGoods::set(int kind, std::int64_t id, std::int64_t number, const Send& send) {
  // A count below zero is stored as 0, with no error to the caller.
  number = std::max<std::int64_t>(number, 0);
  // Must be read before the store changes, as the change callback needs the old count.
  const std::int64_t before = count(kind, id);
  // Has to name the same ids as the switch in count; an id in only one of them would be written to
  // one place and read from the other.
  bool currency = kind == kItem && ((id >= 1 && id <= 4) || (id >= 8 && id <= 13));
  if (currency) {
    if (id == 1) info_.set_gold(number);
    if (id == 2) info_.set_diamond(number);
    if (id == 3) info_.set_energy(static_cast<std::int32_t>(number));
    if (id == 4) info_.set_vigor(static_cast<std::int32_t>(number));
    if (id == 8) info_.set_guard_times(static_cast<std::int32_t>(number));
    if (id == 9) info_.set_elf_dollar(number);
    if (id == 10) info_.set_color_feather(number);
    if (id == 11) info_.set_morlball_piece(static_cast<std::int32_t>(number));
    if (id == 12) info_.set_athletics_dollar(number);
    if (id == 13) info_.set_justice_point(number);
  } else if (number == 0) {
    // Empty entries are removed, so itemReply does not list what was used up.
    items_.erase({kind, id});
  } else {
    items_[{kind, id}] = number;
  }
  // The callback runs only for a real change, while the push below goes out even when the count
  // stayed the same.
  if (kind == kItem && onItemChange_ && before != number) onItemChange_(id, before, number);
  // Currencies are of kind kItem and are pushed here too. A kind that matches none of these
  // branches is stored without a push.
  if (kind == kItem || kind == kEquipUp) {
    pro_item::SPropChange push;
    push.set_prop_id(static_cast<std::int32_t>(id));
    push.set_number(number);
    send(game_cmd::SPropChange, &push);
  } else if (kind == kPetChip) {
    pro_item::SChipChange push;
    push.set_chip_id(static_cast<std::int32_t>(id));
    push.set_number(number);
    send(game_cmd::SChipChange, &push);
  } else if (kind == kBall) {
    pro_morlball::SMorlballChange push;
    push.set_treasure_id(static_cast<std::int32_t>(id));
    push.set_count(number);
    send(game_cmd::SMorlballChange, &push);
  }
}

void PlayerGoods::give(const pro_common::RewardInfo& reward, const Send& send) {
  if (reward.reward_type() == kPet) {
    // Each pet is added and pushed singly, since each has its own unique id and growth. A number
    // of 0 or less still gives one.
    for (std::int64_t i = 0; i < std::max<std::int64_t>(reward.number(), 1); ++i) addHero(reward.item_id(), send);
    return;
  }
  add(reward.reward_type(), reward.item_id(), reward.number(), send);
}

// Carries experience over as many levels as it pays for. At level 5 with 80, a gain of 150 and
// needs of 100 and 120 leads to level 7 with 10 left, and one SLevelup tells it all. At maxLevel
// the experience keeps adding up without a further level.
void PlayerGoods::addPlayerExp(std::int64_t gained, const std::function<std::int64_t(int level)>& expToNext, int maxLevel,
                               const Send& send) {
  // A negative gain counts as 0, so experience is never taken away here.
  std::int64_t exp = info_.exp() + std::max<std::int64_t>(gained, 0);
  int level = info_.level();
  bool crossed = false;
  while (level < maxLevel) {
    const std::int64_t need = expToNext(level);
    // A need of 0 or less ends the climb; without this test, a level that costs nothing would be
    // passed for free.
    if (need <= 0 || exp < need) break;
    exp -= need;
    ++level;
    crossed = true;
  }
  // Stored before the level-up callback, so the callback finds the new level and experience in
  // info_. It runs once with the final level, however many were crossed.
  info_.set_level(level);
  info_.set_exp(exp);
  if (crossed) {
    if (onLevelUp_) onLevelUp_(level, send);
    pro_player::SLevelup push;
    push.set_level(level);
    push.set_exp(exp);
    send(game_cmd::SLevelup, &push);
  } else {
    pro_player::SExpChange push;
    push.set_exp(exp);
    send(game_cmd::SExpChange, &push);
  }
}

int PlayerGoods::highestPetLevel() const {
  int highest = 0;
  for (const auto& pet : heroes_) highest = std::max(highest, pet.hero_level());
  return highest;
}

const pro_hero::heroProto* PlayerGoods::hero(std::int64_t uniqueId) const {
  for (const auto& h : heroes_)
    if (h.id() == uniqueId) return &h;
  return nullptr;
}

// id is the number of this one pet, hero_id its kind; two pets of one kind share only the latter.
pro_hero::heroProto& PlayerGoods::addHero(std::int64_t heroId, const Send& send) {
  pro_hero::heroProto hero;
  hero.set_id(nextUniqueId_++);
  hero.set_hero_id(static_cast<std::int32_t>(heroId));
  hero.set_hero_level(1);
  hero.set_position(0);
  // Shaped before it is copied into the store and the push, so both carry the finished attributes.
  if (shape_) shape_(hero);
  heroes_.push_back(hero);
  pro_hero::SNewHero push;
  *push.mutable_hero() = hero;
  send(game_cmd::SNewHero, &push);
  return heroes_.back();
}

void PlayerGoods::removeHeroes(const std::vector<std::int64_t>& uniqueIds, const Send& send) {
  std::erase_if(heroes_, [&](const pro_hero::heroProto& h) {
    return std::find(uniqueIds.begin(), uniqueIds.end(), h.id()) != uniqueIds.end();
  });
  pro_hero::SRemoveHero push;
  // The push repeats the ids as given, whether or not a pet was found for them.
  for (auto id : uniqueIds) push.add_ids(id);
  send(game_cmd::SRemoveHero, &push);
}

pro_hero::heroProto* PlayerGoods::mutableHero(std::int64_t uniqueId) {
  // The cast only lifts the const that the shared lookup adds; heroes_ is not const in this
  // method. Changes made through the pointer are not pushed, unlike those of replaceHero.
  return const_cast<pro_hero::heroProto*>(hero(uniqueId));
}

// Picks one pet of a kind: the highest level, then the lowest unique id. Of level 10 with id 3,
// level 12 with id 9 and level 12 with id 5, it picks id 5. Null when none is owned.
const pro_hero::heroProto* PlayerGoods::servant(std::int64_t staticId) const {
  const pro_hero::heroProto* best = nullptr;
  for (const auto& p : heroes_) {
    if (p.hero_id() != staticId) continue;
    if (best == nullptr || p.hero_level() > best->hero_level() || (p.hero_level() == best->hero_level() && p.id() < best->id()))
      best = &p;
  }
  return best;
}

const pro_hero::heroProto& PlayerGoods::replaceHero(const pro_hero::heroProto& hero, const Send& send) {
  pro_hero::heroProto* stored = mutableHero(hero.id());
  // A pet with an unknown unique id is added instead of refused.
  if (stored == nullptr) stored = &heroes_.emplace_back();
  *stored = hero;
  // Shaping works on the stored copy, so the push and the returned pet carry the new attributes,
  // not those passed in.
  if (shape_) shape_(*stored);
  pro_hero::SHeroChange push;
  *push.add_hero() = *stored;
  send(game_cmd::SHeroChange, &push);
  return *stored;
}

void PlayerGoods::setShape(Shape shape) {
  shape_ = std::move(shape);
  // Pets already held are brought in line at once. Nothing is pushed, so a client that has its
  // list already does not learn of it.
  if (shape_)
    for (auto& hero : heroes_) shape_(hero);
}

// Keeps only the listed pets and drops all items. Currencies in info_ stay, and so does
// nextUniqueId_, so the ids of removed pets are not handed out again.
void PlayerGoods::startOver(const std::vector<std::int64_t>& kept) {
  std::erase_if(heroes_, [&](const pro_hero::heroProto& h) { return std::find(kept.begin(), kept.end(), h.id()) == kept.end(); });
  items_.clear();
}

std::unique_ptr<pro_item::SItemData> PlayerGoods::itemReply() const {
  auto reply = std::make_unique<pro_item::SItemData>();
  // Lists items_ alone; currency amounts held in info_ are not added.
  for (const auto& [key, number] : items_) {
    auto* item = reply->add_item_datas();
    item->set_item_type(key.first);
    item->set_item_id(static_cast<std::int32_t>(key.second));
    item->set_number(number);
  }
  return reply;
}

std::unique_ptr<pro_hero::SHerosData> PlayerGoods::heroReply() const {
  auto reply = std::make_unique<pro_hero::SHerosData>();
  for (const auto& h : heroes_) *reply->add_hero() = h;
  return reply;
}

bool PlayerGoods::untouched(const pro_hero::heroProto& pet) {
  // True only for a pet still as addHero creates it, with level 1 as its start. The ball may be at
  // level 0 or 1, because ball data that was never set reads as 0.
  return pet.hero_exp() == 0 && pet.hero_level() == 1 && pet.breakup_level() == 0 && pet.cultivate_info().cultivate_level() == 0 &&
         pet.morlball_info().level() <= 1 && pet.morlball_info().wakeup_level() == 0;
}

}  // namespace devserver
