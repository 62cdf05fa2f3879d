/*
 * Keeps the player's items by kind and id, and answers what can be used, bought or composed with
 * them. Changes enter through changeItem, which sends currencies to the player record and the rest
 * to setNormalItem; itemNum mirrors that split on reading and also asks the pet and treasure
 * records. The chip and equipment checks build on itemNum, so they see the same counts. Using an
 * item only sends a request, and the stock here stays as it is until a change is written.
 */
#include "app/records/DataCenter/BagData.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/DyStore.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TreasureData.h"

namespace app {

namespace {

using IT = Define::Item_Type;

// The player_info field of a currency item id, or nothing for other ids.
std::int64_t* currencyField(PlayerInfo& p, std::int64_t id) {
  // The pointer leads into the record passed in, so writing through it changes that record. Ids
  // without a case, such as 14 and 15, give null and are handled as ordinary bag entries.
  switch (id) {
    case 1: return &p.gold;
    case 2: return &p.diamond;
    case 3: return &p.energy;
    case 4: return &p.vigor;
    case 5: return &p.vip_exp;
    case 6: return &p.exp;
    case 7: return &p.prestige;
    case 8: return &p.guard_times;
    case 9: return &p.elf_dollar;
    case 10: return &p.color_feather;
    case 11: return &p.morlball_piece;
    case 12: return &p.athletics_dollar;
    case 13: return &p.justice_point;
    case 16: return &p.contribution;
    default: return nullptr;
  }
}

constexpr int kShopGroupOfQuickBuy = 1;

}  // namespace

// Replaces an entry already stored under the same kind and id.
void BagData::addItem(const ItemData& item) { state_.stores[item.item_type][item.item_id] = item; }

const ItemData* BagData::getItem(IT kind, std::int64_t id) const {
  auto store = state_.stores.find(kind);
  if (store == state_.stores.end()) return nullptr;
  auto it = store->second.find(id);
  return it == store->second.end() ? nullptr : &it->second;
}

void BagData::changeItem(IT kind, std::int64_t id, std::int64_t number) {
  // Only kind ITEM can name a currency; the same id under another kind goes to that kind's store.
  if (kind == IT::ITEM) {
    if (std::int64_t* field = currencyField(model_.roleData().player_info(), id)) {
      *field = number;
      return;
    }
  }
  setNormalItem(kind, id, number);
}

// The number is the new total, not a difference: 5 held and a call with 3 leaves 3.
void BagData::setNormalItem(IT kind, std::int64_t id, std::int64_t number) {
  auto& store = state_.stores[kind];
  if (number == 0) {
    store.erase(id);
    return;
  }
  auto it = store.find(id);
  if (it == store.end()) {
    // Only an entry that was absent is marked new; a changed count of a held item leaves the marks
    // alone.
    state_.new_data[kind].insert(id);
    store[id] = ItemData{kind, id, number};
  } else {
    it->second.number = number;
  }
}

std::int64_t BagData::itemNum(std::optional<std::int64_t> id, std::optional<IT> kind) const {
  // An absent id or kind counts as nothing held.
  if (!id || !kind) return 0;
  if (*kind == IT::PET) return model_.dyHero().getPetAllNumber(*id);
  if (*kind == IT::TREASURE) return model_.treasureData().getTreasureAllNumber(*id);
  if (*kind == IT::ITEM && *id < Define::Special_Item_Id_Max) {
    // currencyField wants a mutable record, so a copy is read here and the player's own stays
    // untouched.
    PlayerInfo info = model_.roleData().player_info();
    if (std::int64_t* field = currencyField(info, *id)) return *field;
  }
  const ItemData* item = getItem(*kind, *id);
  return item ? item->number : 0;
}

bool BagData::isNewItem(IT kind, std::int64_t id) const {
  auto it = state_.new_data.find(kind);
  return it != state_.new_data.end() && it->second.count(id) > 0;
}

std::vector<ItemData> BagData::getItemByEffect(std::int64_t effect) const {
  std::vector<ItemData> found;
  auto store = state_.stores.find(IT::ITEM);
  if (store == state_.stores.end()) return found;
  // The map is ordered by id, so the matches come out by ascending id.
  for (const auto& [id, item] : store->second) {
    Row row = model_.config().row("st_prop", id);
    if (row && row.integer("effect") == effect) found.push_back(item);
  }
  return found;
}

// A use kind other than the two named ones sends nothing; only TYPE_HEROUSE passes the target on,
// as sub_id.
void BagData::useProp(std::int64_t id, std::int64_t count, int useKind, std::int64_t target) const {
  if (useKind == TYPE_NORMAL) {
    model_.services().send({"CUseProp", {{"prop_id", id}, {"use_number", count}}, true});
  } else if (useKind == TYPE_HEROUSE) {
    model_.services().send({"CUseProp", {{"prop_id", id}, {"use_number", count}, {"sub_id", target}}, true});
  }
}

bool BagData::ishaveCompoundChip() const {
  auto store = state_.stores.find(IT::PET_CHIP);
  if (store == state_.stores.end()) return false;
  for (const auto& [id, item] : store->second) {
    Row row = model_.config().row("st_chip", id);
    if (row && item.number >= row.num("use_number")) return true;
  }
  return false;
}

bool BagData::isCanCompoundChip(std::int64_t petChipId) const {
  const ItemData* item = getItem(IT::PET_CHIP, petChipId);
  Row row = model_.config().row("st_chip", petChipId);
  return item && row && item->number >= row.num("use_number");
}

bool BagData::hasCompundChip(Define::Chip_Type chipType) const {
  auto store = state_.stores.find(IT::CHIP);
  if (store == state_.stores.end()) return false;
  for (const auto& [id, item] : store->second) {
    Row row = model_.config().row("st_chip", id);
    if (!row || row.integer("chip_type") != static_cast<int>(chipType) || item.number < row.num("use_number")) continue;
    auto target = row.integer("target_id");
    switch (chipType) {
      case Define::Chip_Type::HERO: return !model_.dyHero().isHavePet(target);
      case Define::Chip_Type::MASTER:
        // Without an ownsMaster callback the master counts as not owned.
        return !(model_.services().ownsMaster && model_.services().ownsMaster(target));
      case Define::Chip_Type::EQUIP: return itemNum(target, IT::EQUIP) == 0;
      case Define::Chip_Type::TREASURE: return itemNum(target, IT::TREASURE) == 0;
    }
  }
  return false;
}

double BagData::getupgradeBallExp(std::int64_t itemId) const {
  return model_.config().row("st_prop", itemId).num("param1");
}

std::vector<std::int64_t> BagData::getAllupgradeBallID() const {
  std::vector<std::int64_t> ids;
  // Lists an id once per unit held: two of 10003 and one of 10005 give 10003, 10003, 10005.
  for (std::int64_t item : kBallExpItems)
    for (std::int64_t n = itemNum(item, IT::ITEM); n > 0; --n) ids.push_back(item);
  return ids;
}

double BagData::getAllupgradeBallExp() const {
  double sum = 0;
  for (std::int64_t item : kBallExpItems) sum += static_cast<double>(itemNum(item, IT::ITEM)) * getupgradeBallExp(item);
  return sum;
}

std::map<std::int64_t, int> BagData::getNullupgradeBallNumber() const {
  return {{kBallExpItems[0], 0}, {kBallExpItems[1], 0}, {kBallExpItems[2], 0}};
}

void BagData::quickAction(std::int64_t itemId, int goodsId) {
  // Several held open the batch dialog, exactly one is used at once, and none leads to the shop.
  std::int64_t held = itemNum(itemId, IT::ITEM);
  const DataServices& services = model_.services();
  if (held > 1) {
    if (services.openBatchUse) services.openBatchUse(static_cast<int>(itemId));
  } else if (held == 1) {
    useProp(itemId, 1, TYPE_NORMAL);
  } else {
    // Set before the shop is opened, so the chosen goods are already in place by then.
    if (services.setPendingGoods) services.setPendingGoods(goodsId);
    model_.dyStore().OpenShop(kShopGroupOfQuickBuy);
  }
}

void BagData::shortagePrompt(std::int64_t itemId, std::string_view group, std::string_view key) {
  const DataServices& services = model_.services();
  // Unlike quickAction, a single held item also opens the batch dialog, and an empty stock shows a
  // message instead of the shop.
  if (itemNum(itemId, IT::ITEM) >= 1) {
    if (services.openBatchUse) services.openBatchUse(static_cast<int>(itemId));
  } else {
    services.showToast(services.textOf(group, key));
  }
}

void BagData::AddTL() { quickAction(Define::AddTL_ID, 2); }
void BagData::AddTLEx() { shortagePrompt(Define::AddTL_ID, "", "not_enough_energy"); }

void BagData::AddJL() {
  const ConfigData& config = model_.config();
  double gain = config.row("st_prop", Define::AddJL_ID).num("param1");
  // Reaching the maximum exactly is allowed: with a limit of 100 and a gain of 10, vigor 90 passes
  // and 91 is refused.
  if (gain + static_cast<double>(model_.roleData().player_info().vigor) > config.constNumber("player_max_vigor")) {
    model_.services().showToast(model_.services().textOf("Labyrinthui", "buy_beat_maze"));
    return;
  }
  quickAction(Define::AddJL_ID, 3);
}

void BagData::AddJLEx() { shortagePrompt(Define::AddJL_ID, "public", "Vigor_short"); }
void BagData::AddQSJ() { quickAction(Define::AddQSJ_ID, 13); }

Row ChipData::hasTarget(std::int64_t targetId, Define::Chip_Type chipType) const {
  const Table* chips = model_.config().index("st_chip").table();
  // Scans in table order and returns the first match; a missing table skips the loop and gives an
  // empty row.
  for (std::size_t r = 0; chips && r < chips->rowCount(); ++r) {
    Row row = chips->row(r);
    if (row.integer("target_id") == targetId && row.integer("chip_type") == static_cast<int>(chipType)) return row;
  }
  return {};
}

bool ChipData::canCompound(std::int64_t targetId, Define::Chip_Type chipType) const {
  Row row = hasTarget(targetId, chipType);
  // The row is tested first, because its config_id is the chip whose held count is compared.
  return row && model_.bagData().itemNum(row.integer("config_id"), IT::CHIP) >= row.num("use_number");
}

std::string ChipData::getChipDesc(std::int64_t chipId) const {
  const ConfigData& config = model_.config();
  Row chip = config.row("st_chip", chipId);
  if (!chip) return {};
  std::string_view targetTable;
  switch (static_cast<Define::Chip_Type>(chip.whole("chip_type"))) {
    case Define::Chip_Type::EQUIP: targetTable = "st_equip"; break;
    case Define::Chip_Type::HERO: targetTable = "st_hero"; break;
    case Define::Chip_Type::TREASURE: targetTable = "st_treasure"; break;
    default: break;
  }
  // A chip of a kind without a target table shows its text with the mark left empty.
  std::string name = targetTable.empty() ? "" : config.row(targetTable, chip.integer("target_id")).text("name");
  std::string text = chip.text("desc");
  const std::string mark = "[VALUE1]";
  // The search resumes behind the inserted name, so a name that itself contains the mark cannot
  // make the loop endless.
  for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + name.size()))
    text.replace(at, mark.size(), name);
  return text;
}

bool CompoundData::canCompundEquip(std::int64_t equipId) const {
  // Each query starts with an empty path, so nothing carries over between calls.
  std::set<std::int64_t> onPath;
  return canCompose(equipId, onPath);
}

bool CompoundData::canCompose(std::int64_t equipId, std::set<std::int64_t>& onPath) const {
  // The set holds the pieces on the current branch; meeting one again means it would need itself.
  // This return leaves the entry in place, since the outer call that inserted it removes it.
  if (!onPath.insert(equipId).second) {
    model_.services().logWarning("compose chain of equipment " + std::to_string(equipId) + " loops");
    return false;
  }
  Row row = model_.config().row("st_equip", equipId);
  const BagData& bag = model_.bagData();
  bool result = false;
  // A missing row becomes -1 and falls to the default, which answers false.
  switch (row ? row.integer("composeType") : -1) {
    case 0: result = ChipData(model_).canCompound(equipId, Define::Chip_Type::EQUIP); break;
    case 1: {
      auto piece = row.integer("composeValue1");
      // The held count is tested first, so the chain is followed only when it falls short.
      result = bag.itemNum(piece, IT::EQUIP) >= row.num("composeValue2") || canCompose(piece, onPath);
      break;
    }
    case 2:
      result = true;
      // Every filled column needs its piece held or composable; a 0 column is skipped, and the
      // first failure ends the check.
      for (const char* column : {"composeValue4", "composeValue3", "composeValue2", "composeValue1"}) {
        auto piece = row.integer(column);
        if (piece == 0) continue;
        if (bag.itemNum(piece, IT::EQUIP) == 0 && !canCompose(piece, onPath)) {
          result = false;
          break;
        }
      }
      break;
    default: break;
  }
  // Taken off the path again, so a piece shared by two branches is not mistaken for a loop.
  onPath.erase(equipId);
  return result;
}

}  // namespace app
