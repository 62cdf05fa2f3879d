/*
 * Evaluates shop goods rows against the player's figures, bag and VIP level, and returns results
 * the screen can show: a lock with its text, a remaining number, a price or a held/needed count.
 * Both condition checks draw the player's figure from one shared lookup. The rules themselves
 * store nothing; the state kept is the chosen shop group and the older stores' goods, whose daily
 * counts are cleared when the server's day changes.
 */
#include "app/records/DataCenter/DyStore.h"

#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/StaticGoodsPrice.h"
#include "app/records/DataCenter/TeamGrowthCaps.h"

#include <array>
#include <string_view>

namespace app {

namespace {

constexpr int kBestRankCondition = 2;

std::string countText(std::int64_t held, std::int64_t needed) {
  return std::to_string(held) + "/" + std::to_string(needed);
}

}  // namespace

void DyStore::OpenShop(int shopGroupId) {
  // Stored before the scene is entered, so the new group is already in place when ShopScene
  // starts, and it is kept even if no scene callback is set.
  shop_group_id = shopGroupId;
  if (model_.services().enterScene) model_.services().enterScene("ShopScene");
}

// For an unknown condition the output is left untouched, so the caller's starting value stands.
bool DyStore::conditionFigure(std::int64_t condition, double* figure) const {
  const RoleData& role = model_.roleData();
  const OtherData& o = role.otherdata();
  switch (condition) {
    case 1: *figure = role.vip_info().vip_level; return true;
    case 2: *figure = static_cast<double>(o.arena_top_rank); return true;
    case 3: *figure = static_cast<double>(o.tower_max_finished_chapter_id); return true;
    case 4: *figure = role.player_info().level; return true;
    case 5: *figure = static_cast<double>(o.tower_total_star); return true;
    case 6: *figure = static_cast<double>(o.arena_win_times); return true;
    case 7: *figure = static_cast<double>(o.use_strike_ticket_times); return true;
    case 8: *figure = static_cast<double>(o.world_boss_fight_times); return true;
    case 9: *figure = static_cast<double>(o.guild_level); return true;
    default: return false;
  }
}

std::pair<bool, std::string> DyStore::getBuyConditions(const Row& goods) const {
  auto condition = goods.integer("condition");
  if (condition == 0) return {false, ""};
  double arg = goods.num("arg");
  double figure = 1;
  conditionFigure(condition, &figure);
  // A rank is better when smaller, so its comparison is reversed: with arg 100, rank 120 is locked
  // and rank 80 is open. For the other conditions a figure below arg locks, so level 9 against arg
  // 10 is locked.
  bool locked = condition == kBestRankCondition ? figure > arg : figure < arg;
  std::string text = model_.services().textOf("shop", std::to_string(condition), {goods.text("arg")});
  return {locked, text};
}

// Only conditions 1, 4 and 9 are compared with arg here. Conditions 2, 3 and 5 to 8 give true even
// when unmet; their lock is reported by getBuyConditions.
bool DyStore::isHaveLimit(const Row& goods) const {
  auto condition = goods.integer("condition");
  double figure = 0;
  switch (condition) {
    case 0: return true;
    case 1:
    case 4:
    case 9: conditionFigure(condition, &figure); return figure >= goods.num("arg");
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
    case 8: return true;
    default: return false;
  }
}

std::pair<bool, std::int64_t> DyStore::isHaveLimitNumber(const Row& goods, std::int64_t boughtToday) const {
  // A row without the column of the player's VIP level sets no limit.
  std::int64_t limit = goods.integer("vip" + std::to_string(model_.roleData().vip_info().vip_level) + "_num");
  // Here the 0 means unlimited, so read the flag before the number. With a limit of 5, 3 bought
  // gives {true, 2} and 5 bought gives {false, 0}.
  if (limit == 0) return {true, 0};
  std::int64_t remaining = limit - boughtToday;
  return {remaining > 0, remaining};
}

std::int64_t DyStore::getPrice(const Row& goods, std::int64_t ordinal) const {
  return staticGoodsPrice(goods["price_buy_times"].numbers(), goods["price_change"].numbers(), goods.num("price"), ordinal);
}

// Prices may step with each purchase, so they are added one by one. With 2 bought and a count of
// 3, purchases 3, 4 and 5 are summed; a count of 0 costs 0.
std::int64_t DyStore::getAllPrice(const Row& goods, std::int64_t bought, std::int64_t count) const {
  std::int64_t sum = 0;
  for (std::int64_t n = bought + 1; n <= bought + count; ++n) sum += getPrice(goods, n);
  return sum;
}

DyStore::Collect DyStore::isCollect(const Row& goods) const {
  using IT = Define::Item_Type;
  IT kind = Define::get_Index_to_Item_Type(goods.whole("item_type"));
  auto id = goods.integer("item_id");
  std::int64_t held = model_.bagData().itemNum(id, kind);
  // For chips the count is shown for information, as in "3/10", and shortOf stays false even when
  // too few are held.
  if (kind == IT::CHIP || kind == IT::PET_CHIP) {
    auto needed = model_.config().row("st_chip", id).integer("use_number");
    return {false, true, countText(held, needed)};
  }
  if (kind == IT::EQUIP_UP) {
    auto needed = static_cast<std::int64_t>(TeamGrowthCaps(model_).NeedMaterialNumber(id));
    // A material with no need falls through to the empty result, so no hint is shown.
    if (needed > 0) return {held < needed, true, countText(held, needed)};
  }
  return {};
}

// The second value is the level the store asks for, which for index 7 is a VIP level and not a
// player level. It is returned even when the store is open; at level 16, index 3 gives {true, 15}.
std::pair<bool, int> DyStore::isOpenStore(int index) const {
  int level = model_.roleData().player_info().level;
  switch (index) {
    case 1:
    case 4: return {true, 0};
    case 2: return {level >= 18, 18};
    case 3: return {level >= 15, 15};
    case 5: return {level >= 28, 28};
    case 6: return {level >= 30, 30};
    case 7: return {model_.roleData().vip_info().vip_level >= 1, 1};
    default: return {false, 0};
  }
}

std::string DyStore::promptStr(int currencyId) const {
  static constexpr std::array<std::string_view, 11> kKeys = {
      "not_enough_gold", "not_enough_diamond", "not_enough_talent", "not_enough_energy",
      "not_enough_maze", "not_enough_experience", "not_enough_souls", "not_enough_battle",
      "not_enough_arena", "not_enough_trial", "not_guild_currency"};
  // Ids start at 1 and the array at 0, so this range check must come before the lookup below.
  if (currencyId < 1 || currencyId > 11) return "";
  return model_.services().textOf("", kKeys[static_cast<std::size_t>(currencyId - 1)]);
}

std::int64_t DyStore::pressModified(std::string_view sign, std::int64_t count, std::int64_t currency,
                                    double price) const {
  // Funds are checked only when adding: holding 50 against a price of 60 leaves the count as it
  // was.
  if (sign == "+") return isEnoughFunds(currency, price) ? count + 1 : count;
  if (sign == "-") return count - 1;
  return count;
}

bool DyStore::isEnoughFunds(std::int64_t currency, double price) const {
  return static_cast<double>(model_.bagData().itemNum(currency, Define::Item_Type::ITEM)) >= price;
}

bool DyStore::isEnoughFunds(const DyDataManager& model, std::int64_t priceType, std::int64_t amount) {
  return model.bagData().itemNum(priceType, Define::Item_Type::ITEM) >= amount;
}

void DyStore::newServerDay() {
  for (auto& [key, list] : goods.staticdata) {
    const Row row = model_.config().row("st_shop_group", StoreGoods::groupRow(key.first));
    // A group without a config row yields shop id 0, which is not the VIP pack shop, so its counts
    // are cleared too.
    const auto shopId = row ? row.integer("shop_id" + std::to_string(key.second)) : 0;
    if (!countsForTheDay(static_cast<int>(shopId))) continue;
    for (StoreGoods::Goods& item : list) item.bought = 0;
  }
  goods.refresh_times = 0;
}

}  // namespace app
