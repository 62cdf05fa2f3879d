/*
 * Serves the church's enhancements, talents, book groups and smelter. handle() parses a request,
 * calls the one method that carries it out and turns the returned code into the reply. Those
 * methods run their checks on level, stock and prerequisites before taking goods from the shared
 * PlayerGoods, so a refusal costs nothing. An enhancement takes two steps: enhance() pays and
 * stores a roll in pending_, then confirm() adds it to saved_ or giveUp() drops it. pushAll()
 * reports the records, pending rolls included.
 */
#include "ChurchService.h"
#include "ItemIds.h"

#include "TableRows.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"

#include <algorithm>
#include <set>

namespace devserver {

namespace {

constexpr int kCareers = 7;
constexpr int kCostStones = 1, kCostDiamonds = 2;
// Bounds the numbered member columns of a group row, hero_id1 to hero_id5 with their advance and
// star columns.
constexpr int kMembers = 5;

// The kind of bag a smelt type code names: 5 prop, 6 equipment, 1 chip, 7 treasure.
int smeltKind(std::int64_t type) {
  // Code 5 has no case of its own: it and any unknown code come out as props.
  switch (type) {
    case 6: return PlayerGoods::kEquip;
    case 1: return PlayerGoods::kChip;
    case 7: return PlayerGoods::kTreasure;
    default: return PlayerGoods::kItem;
  }
}

// A price that grows in a straight line with the level held before the rise: basic 10 and interval
// 5 cost 10 at level 0 and 20 at level 2.
std::int64_t need(const nlohmann::json& row, const std::string& basic, const std::string& interval, int level) {
  return number(row, basic.c_str()) + number(row, interval.c_str()) * level;
}

using Value = std::int64_t (pro_hero::ChurchEnhance::*)() const;
using Setter = void (pro_hero::ChurchEnhance::*)(std::int64_t);
// Ties one enhancement value to its accessors and to the st_career_growup column that caps it, so
// that the loops below treat all values alike.
struct Stat {
  Value get;
  Setter set;
  const char* cap;
};
// The constructor, record(), full(), enhance() and confirm() all walk this list, so a value added
// here takes part in rolling, capping and saving at once.
const Stat kStats[] = {{&pro_hero::ChurchEnhance::hp, &pro_hero::ChurchEnhance::set_hp, "max_hp"},
                       {&pro_hero::ChurchEnhance::atk, &pro_hero::ChurchEnhance::set_atk, "max_atk"},
                       {&pro_hero::ChurchEnhance::def, &pro_hero::ChurchEnhance::set_def, "max_def"},
                       {&pro_hero::ChurchEnhance::ats, &pro_hero::ChurchEnhance::set_ats, "max_ats"},
                       {&pro_hero::ChurchEnhance::adf, &pro_hero::ChurchEnhance::set_adf, "max_adf"}};


}  // namespace

// The tables are read for every player; the sample records and goods are added only when
// samplePlayer is set, and without pushes, since kSendNothing takes the place of a connection.
ChurchService::ChurchService(PlayerGoods& goods, const std::string& tablesFolder, const ServerRules& rules, bool samplePlayer)
    : goods_(goods), rules_(rules) {
  growup_ = readTable(tablesFolder, "st_career_growup");
  talents_ = readTable(tablesFolder, "st_natural_tree");
  groups_ = readTable(tablesFolder, "st_hero_group");
  smelts_ = readTable(tablesFolder, "st_smelt");
  if (!samplePlayer) return;
  // Saber: one life short of level 1's caps; Lancer half way; Archer at level 2.
  for (int career = 1; career <= 3; ++career) {
    const int level = career == 3 ? 2 : 1;
    const nlohmann::json* row = growRow(career, level);
    const nlohmann::json* below = growRow(career, level - 1);
    if (row == nullptr) continue;
    pro_hero::ChurchEnhance& e = record(career);
    e.set_level(level);
    for (const Stat& stat : kStats) {
      // A level's span runs from the caps of the level below, or from 0 without such a row. With a
      // floor of 100 and a cap of 200, the half-way value is 150.
      const std::int64_t cap = number(*row, stat.cap), floor = below ? number(*below, stat.cap) : 0;
      (e.*stat.set)(career == 1 ? cap : floor + (cap - floor) / 2);
    }
    // full() wants every value at its cap, so one missing life is enough to keep this career from
    // rising on its next enhancement.
    if (career == 1) e.set_hp(e.hp() - 1);
  }
  talentLevels_[1001] = 2;
  talentLevels_[1002] = 1;
  talentPoint_ = 6;
  books_[3] = 1;
  using Held = std::pair<std::int64_t, std::int64_t>;
  // The summoning materials 30023 to 30026, which the second smelt target takes, are the
  // summoning's sample goods; the church adds its own props and equipment only.
  for (const Held& held : {Held{kStone, 60}, Held{30027, 20}, Held{30031, 20}, Held{30032, 12}})
    goods_.set(PlayerGoods::kItem, held.first, held.second, kSendNothing);
  for (const Held& held : {Held{1101, 7}, Held{1102, 4}, Held{1103, 2}, Held{1104, 6}, Held{1106, 3}})
    goods_.set(PlayerGoods::kEquip, held.first, held.second, kSendNothing);
}

// The pointer leads into growup_, which does not change after construction, so callers may hold
// it; null means the table has no such level.
const nlohmann::json* ChurchService::growRow(int career, int level) const {
  for (const auto& row : growup_)
    if (number(row, "career") == career && number(row, "level") == level) return &row;
  return nullptr;
}

pro_hero::ChurchEnhance& ChurchService::record(int career) {
  // Inserts the career on first use, and pushAll() sends it from then on. A map keeps references
  // valid when other careers are added.
  auto [it, added] = saved_.try_emplace(career);
  if (added) {
    it->second.set_career(career);
    it->second.set_level(1);
    for (const Stat& stat : kStats) (it->second.*stat.set)(0);
  }
  return it->second;
}

// Unlike record(), this lookup creates nothing and gives null for a career without a record.
const pro_hero::ChurchEnhance* ChurchService::saved(int career) const {
  auto it = saved_.find(career);
  return it == saved_.end() ? nullptr : &it->second;
}

const pro_hero::ChurchEnhance* ChurchService::pending(int career) const {
  auto it = pending_.find(career);
  return it == pending_.end() ? nullptr : &it->second;
}

int ChurchService::talentLevel(int talentId) const {
  auto it = talentLevels_.find(talentId);
  return it == talentLevels_.end() ? 0 : it->second;
}

int ChurchService::bookLevel(int groupId) const {
  auto it = books_.find(groupId);
  return it == books_.end() ? 0 : it->second;
}

// A level missing from the table counts as not full, so enhance() does not raise it and ends in
// CONFIG_ERROR instead.
bool ChurchService::full(const pro_hero::ChurchEnhance& e) const {
  const nlohmann::json* row = growRow(e.career(), e.level());
  if (row == nullptr) return false;
  return std::all_of(std::begin(kStats), std::end(kStats),
                     [&](const Stat& stat) { return (e.*stat.get)() >= number(*row, stat.cap); });
}

void ChurchService::pushAll(const Send& send) const {
  pro_hero::SChurchEnhanceData enhance;
  for (const auto& [career, e] : saved_) *enhance.add_enhance_datas() = e;
  // Pending rolls travel as separate temporary entries holding changes, not totals, so a roll
  // still undecided at login can be saved or given up afterwards.
  for (const auto& [career, e] : pending_) *enhance.add_temp_enhance_datas() = e;
  send(game_cmd::SChurchEnhanceData, &enhance);
  pro_hero::SChurchTalentData talents;
  for (const auto& [id, level] : talentLevels_) {
    // Ids and levels are parallel lists: the level at one position belongs to the id at the same
    // position, so both must be added together.
    talents.add_talent_id(id);
    talents.add_talent_level(level);
  }
  talents.set_talent_point(talentPoint_);
  for (const auto& [group, level] : books_) {
    auto* entry = talents.add_book_levels();
    entry->set_group_id(group);
    entry->set_level(level);
  }
  send(game_cmd::SChurchTalentData, &talents);
}

// A command handled here gets its reply even when the body does not parse, then with ERROR_REQ_ID;
// false tells the caller that the command belongs elsewhere.
bool ChurchService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  switch (cmd) {
    case game_cmd::CEnhanceChurch: {
      pro_hero::CEnhanceChurch request;
      const int ret = parse(request, body) ? enhance(request.career(), request.times(), request.cost_type(), send)
                                           : error_message::ERROR_REQ_ID;
      pro_hero::SEnhanceChurch reply;
      reply.set_ret(ret);
      // at() cannot throw here, because a successful enhance() has just stored the roll under this
      // career.
      if (ret == error_message::SUCCESS) *reply.mutable_enhance_data() = pending_.at(request.career());
      send(game_cmd::SEnhanceChurch, &reply);
      return true;
    }
    case game_cmd::CConfirmEnhanceChurch: {
      pro_hero::CConfirmEnhanceChurch request;
      pro_hero::SConfirmEnhanceChurch reply;
      reply.set_ret(parse(request, body) ? confirm(request.career(), *reply.mutable_enhance_data()) : error_message::ERROR_REQ_ID);
      // Asking for the mutable field above creates it even when confirm() refuses, so it is
      // removed again to keep an empty record out of the reply.
      if (reply.ret() != error_message::SUCCESS) reply.clear_enhance_data();
      send(game_cmd::SConfirmEnhanceChurch, &reply);
      return true;
    }
    case game_cmd::CGiveUpEnhanceChurch: {
      pro_hero::CGiveUpEnhanceChurch request;
      const int ret = parse(request, body) ? giveUp(request.career()) : error_message::ERROR_REQ_ID;
      sendRet<pro_hero::SGiveUpEnhanceChurch>(game_cmd::SGiveUpEnhanceChurch, ret, send);
      return true;
    }
    case game_cmd::CUplevelChurchTalent: {
      pro_hero::CUplevelChurchTalent request;
      const int ret = parse(request, body) ? uplevelTalent(request.career(), request.talent_id(), send) : error_message::ERROR_REQ_ID;
      sendRet<pro_hero::SUplevelChurchTalent>(game_cmd::SUplevelChurchTalent, ret, send);
      return true;
    }
    case game_cmd::CEnhanceHeroGroup: {
      pro_hero::CEnhanceHeroGroup request;
      const int ret = parse(request, body) ? enhanceGroup(request.group_id(), send) : error_message::ERROR_REQ_ID;
      sendRet<pro_hero::SEnhanceHeroGroup>(game_cmd::SEnhanceHeroGroup, ret, send);
      return true;
    }
    case game_cmd::CMeltingItem: {
      pro_item::CMeltingItem request;
      const int ret = parse(request, body) ? smelt(request, send) : error_message::ERROR_REQ_ID;
      sendRet<pro_item::SMeltingItem>(game_cmd::SMeltingItem, ret, send);
      return true;
    }
    default: return false;
  }
}

int ChurchService::enhance(int career, int times, int costType, const Send& send) {
  if (career < 1 || career > kCareers || (times != 1 && times != 10) || (costType != kCostStones && costType != kCostDiamonds))
    return error_message::ERROR_REQ_ID;
  if (goods_.playerLevel() < rules_["church_level"]) return error_message::LEVEL_NOTENOUGH;
  pro_hero::ChurchEnhance& e = record(career);
  if (full(e)) {
    // A full career enters its next level first, as the client's automatic rise does.
    const nlohmann::json* next = growRow(career, e.level() + 1);
    if (next == nullptr) return error_message::EQUIP_LEVEL_MAX;
    if (goods_.playerLevel() < number(*next, "player_level")) return error_message::LEVEL_NOTENOUGH;
    e.set_level(e.level() + 1);
  }
  // Read after the possible rise, so that the price and the caps are those of the level just
  // entered.
  const nlohmann::json* row = growRow(career, e.level());
  if (row == nullptr) return error_message::CONFIG_ERROR;
  const bool diamonds = costType == kCostDiamonds;
  // Paying with diamonds still takes stones, counted by a column of its own: with 3 stones and 10
  // diamonds a roll, ten rolls cost 30 stones and 100 diamonds.
  const std::int64_t stones = number(*row, diamonds ? "diamond_item_need" : "normal_item_need") * times;
  const std::int64_t price = diamonds ? number(*row, "diamond") * times : 0;
  // Both stocks are checked before either is touched; otherwise a lack of diamonds would already
  // have cost the stones.
  if (goods_.count(PlayerGoods::kItem, kStone) < stones) return error_message::PROP_NOTENOUGH;
  if (goods_.count(PlayerGoods::kItem, kDiamondItem) < price) return error_message::DIAMOND_NOTENOUGH;
  goods_.add(PlayerGoods::kItem, kStone, -stones, send);
  if (price > 0) goods_.add(PlayerGoods::kItem, kDiamondItem, -price, send);
  // Each enhancement moves every value by a roll within a twentieth of the level's span: the
  // stones alone may lose some, with diamonds it never falls. The sum stays within the level.
  const nlohmann::json* below = growRow(career, e.level() - 1);
  // The proposal holds the change of each value, not the new total; confirm() relies on this when
  // it adds the two.
  pro_hero::ChurchEnhance proposal;
  proposal.set_career(career);
  proposal.set_level(e.level());
  for (const Stat& stat : kStats) {
    const std::int64_t cap = number(*row, stat.cap), floor = below ? number(*below, stat.cap) : 0;
    // With a floor of 100 and a cap of 300 the step is 10, so one roll gives -10 to 20 for stones
    // and 0 to 20 with diamonds. The minimum of 1 keeps narrow spans moving.
    const std::int64_t step = std::max<std::int64_t>(1, (cap - floor) / 20);
    std::uniform_int_distribution<std::int64_t> roll(diamonds ? 0 : -step, 2 * step);
    std::int64_t change = 0;
    for (int i = 0; i < times; ++i) change += roll(rolls_);
    // The new total is clamped and the old value taken off again: 295 plus 20 under a cap of 300
    // stores 5. A value already below the floor has itself as lower bound, so it is neither lifted
    // to the floor nor lowered further.
    const std::int64_t now = (e.*stat.get)();
    (proposal.*stat.set)(std::clamp(now + change, std::min(floor, now), cap) - now);
  }
  // Overwrites an undecided roll of the same career, whose cost is not returned.
  pending_[career] = proposal;
  return error_message::SUCCESS;
}

int ChurchService::confirm(int career, pro_hero::ChurchEnhance& out) {
  auto it = pending_.find(career);
  if (it == pending_.end()) return error_message::ERROR_REQ_ID;
  pro_hero::ChurchEnhance& e = record(career);
  // Only the values are added; the level already stands in the saved record, since enhance()
  // raises it there.
  for (const Stat& stat : kStats) (e.*stat.set)((e.*stat.get)() + (it->second.*stat.get)());
  pending_.erase(it);
  out = e;
  return error_message::SUCCESS;
}

// erase() returns how many entries it removed, so 0 means there was no roll to drop. The stones
// and diamonds stay spent.
int ChurchService::giveUp(int career) { return pending_.erase(career) > 0 ? error_message::SUCCESS : error_message::ERROR_REQ_ID; }

int ChurchService::uplevelTalent(int career, int talentId, const Send& send) {
  const nlohmann::json* row = findRow(talents_, "config_id", talentId);
  // The thousands of a talent id name its career: 1002 belongs to career 1, and a request pairing
  // it with another is refused.
  if (row == nullptr || talentId / 1000 != career) return error_message::ERROR_REQ_ID;
  const int n = talentLevel(talentId);
  const int level = goods_.playerLevel();
  if (n >= number(*row, "max_levelup")) return error_message::EQUIP_LEVEL_MAX;
  // A pre_natural_id of 0 marks a talent without a predecessor.
  const std::int64_t pre = number(*row, "pre_natural_id");
  if (pre != 0 && talentLevel(static_cast<int>(pre)) < number(*row, "pre_natural_level")) return error_message::LEVEL_NOTENOUGH;
  // The needed player level grows with the talent: at interval 5, going from level 2 to 3 needs 5
  // * 2 + 1 = 11, and never less than the basic level.
  if (level < number(*row, "basic_player_level") || level < number(*row, "interval_player_level") * n + 1)
    return error_message::LEVEL_NOTENOUGH;
  // Costs are gathered first and paid together at the end, so a shortage in the second slot or in
  // gold leaves the first item untouched.
  std::vector<std::pair<std::int64_t, std::int64_t>> costs;
  for (const char* k : {"1", "2"}) {
    const std::int64_t item = number(*row, (std::string("item_id") + k).c_str());
    if (item == 0) continue;
    const std::int64_t count = need(*row, std::string("item_need_basic") + k, std::string("item_need_interval") + k, n);
    if (goods_.count(PlayerGoods::kItem, item) < count) return error_message::PROP_NOTENOUGH;
    costs.emplace_back(item, count);
  }
  const std::int64_t gold = need(*row, "gold_need_basic", "gold_need_interval", n);
  if (goods_.count(PlayerGoods::kItem, kGoldItem) < gold) return error_message::GOLD_NOTENOUGH;
  costs.emplace_back(kGoldItem, gold);
  for (const auto& [item, count] : costs) goods_.add(PlayerGoods::kItem, item, -count, send);
  talentLevels_[talentId] = n + 1;
  return error_message::SUCCESS;
}

int ChurchService::enhanceGroup(int groupId, const Send& send) {
  const nlohmann::json* row = findRow(groups_, "config_id", groupId);
  if (row == nullptr) return error_message::ERROR_REQ_ID;
  if (goods_.playerLevel() < rules_["church_book_level"]) return error_message::LEVEL_NOTENOUGH;
  const int n = bookLevel(groupId);
  if (n >= rules_["church_book_top_level"]) return error_message::EQUIP_LEVEL_MAX;
  for (int i = 1; i <= kMembers; ++i) {
    const std::string k = std::to_string(i);
    const std::int64_t hero = number(*row, ("hero_id" + k).c_str());
    // Member slots with id 0 are unused and ask for nothing.
    if (hero == 0) continue;
    const pro_hero::heroProto* pet = goods_.servant(hero);
    // A pet whose record lacks the advance or star field counts as 1 there, while a pet not held
    // at all fails the test below.
    const int advance = pet && pet->has_advance() ? pet->advance() : 1;
    const int star = pet && pet->has_star() ? pet->star() : 1;
    if (pet == nullptr || advance < number(*row, ("advance" + k).c_str()) || star < number(*row, ("star" + k).c_str()))
      return error_message::ITEMS_IS_WRONG;
  }
  std::vector<std::pair<std::int64_t, std::int64_t>> costs;
  for (const char* k : {"1", "2"}) {
    const std::int64_t item = number(*row, (std::string("prop_id") + k).c_str());
    if (item == 0) continue;
    const std::int64_t count = need(*row, std::string("basic_prop") + k, std::string("interval_prop") + k, n);
    // A book cost may itself be gold, so the refusal depends on which item ran short.
    if (goods_.count(PlayerGoods::kItem, item) < count)
      return item == kGoldItem ? error_message::GOLD_NOTENOUGH : error_message::PROP_NOTENOUGH;
    costs.emplace_back(item, count);
  }
  for (const auto& [item, count] : costs) goods_.add(PlayerGoods::kItem, item, -count, send);
  books_[groupId] = n + 1;
  return error_message::SUCCESS;
}

int ChurchService::smelt(const pro_item::CMeltingItem& request, const Send& send) {
  if (request.item_datas_size() == 0) return error_message::ERROR_REQ_ID;
  // The request names no target: it is the one whose materials hold every entry.
  std::map<std::int64_t, std::vector<const nlohmann::json*>> targets;
  // Rows sharing a target_tag are the materials of one target. The map walks the tags in ascending
  // order, and the first target that fits wins.
  for (const auto& row : smelts_) targets[number(row, "target_tag")].push_back(&row);
  for (const auto& [tag, rows] : targets) {
    // The first row speaks for its whole group: bag kind, level condition and product are read
    // from it alone.
    const nlohmann::json& first = *rows.front();
    const int kind = smeltKind(number(first, "needed_type"));
    // Batches add up over the materials: with 5 needed of each, 10 of one and 15 of another make 2
    // + 3 = 5 batches, and a target_number of 2 then yields 10.
    std::int64_t batches = 0;
    std::set<std::int64_t> seen;
    bool fits = true;
    for (const auto& entry : request.item_datas()) {
      auto row = std::find_if(rows.begin(), rows.end(), [&](const nlohmann::json* r) { return number(*r, "needed_ID") == entry.item_id(); });
      // A repeated id fits no target, because each entry is checked against the full stock and two
      // entries could together ask for more than is held.
      if (row == rows.end() || entry.item_type() != kind || !seen.insert(entry.item_id()).second) {
        fits = false;
        break;
      }
      // A needed_number of 0 is treated as 1, so that the remainder below never divides by zero.
      const std::int64_t batch = std::max<std::int64_t>(1, number(**row, "needed_number"));
      if (entry.number() <= 0 || entry.number() % batch != 0) return error_message::ERROR_REQ_ID;
      if (goods_.count(kind, entry.item_id()) < entry.number()) return error_message::PROP_NOTENOUGH;
      batches += entry.number() / batch;
    }
    if (!fits) continue;
    if (goods_.playerLevel() < number(first, "condition")) return error_message::LEVEL_NOTENOUGH;
    // Reached only when every entry has passed, so materials are never taken for a smelt that is
    // then refused.
    for (const auto& entry : request.item_datas()) goods_.add(kind, entry.item_id(), -entry.number(), send);
    goods_.add(smeltKind(number(first, "target_type")), number(first, "target_ID"), number(first, "target_number") * batches, send);
    return error_message::SUCCESS;
  }
  return error_message::ERROR_REQ_ID;
}

}  // namespace devserver
