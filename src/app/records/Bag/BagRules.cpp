/*
 * Builds the bag's sorted lists and decides which buttons an entry shows, what using it does and
 * what it sells for. Everything is computed from the model passed in, joining the owned entries
 * with their config rows; nothing is cached, so a list from BagLists::build is a snapshot that
 * must be rebuilt after the bag changes. Use goes through useVerdict, which asks capCheck about a
 * single unit, so a larger count needs its own capCheck call.
 */
#include "app/records/Bag/BagRules.h"

#include "app/base/KitText.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/HeroChecks.h"
#include "app/records/DataCenter/RoleData.h"

#include <algorithm>

namespace app {

namespace {

using IT = Define::Item_Type;
constexpr std::int64_t kHiddenProp = 10096;
constexpr int kSketchEffect = 16, kStaminaEffect = 1, kVigorEffect = 2, kChoiceEffect = 15;

// Copies the store's entries in key order; a kind the bag has no store for gives an empty list,
// not an error.
std::vector<ItemData> entries(const DyDataManager& model, IT kind) {
  std::vector<ItemData> out;
  const auto& stores = model.bagData().state().stores;
  auto it = stores.find(kind);
  if (it == stores.end()) return out;
  for (const auto& [id, item] : it->second) out.push_back(item);
  return out;
}

// Higher quality comes first and the smaller item id breaks ties. The quality is looked up in
// `table` on each comparison, so the table must be the one that defines the listed ids.
void byQualityThenId(const DyDataManager& model, std::vector<ItemData>& list, std::string_view table) {
  const auto& config = model.config();
  auto quality = [&](const ItemData& d) { return config.row(table, d.item_id).integer("quality"); };
  std::stable_sort(list.begin(), list.end(), [&](const ItemData& a, const ItemData& b) {
    const auto qa = quality(a), qb = quality(b);
    return qa != qb ? qa > qb : a.item_id < b.item_id;
  });
}

std::int64_t constValue(const DyDataManager& model, std::string_view key) {
  return model.config().row("st_const_data", key).integer("value");
}

}  // namespace

BagLists BagLists::build(const DyDataManager& model) {
  BagLists lists;
  const auto& config = model.config();
  for (const auto& item : entries(model, IT::ITEM)) {
    const Row prop = config.row("st_prop", item.item_id);
    // Ids up to Special_Item_Id_Max are dropped along with ids that have no st_prop row. This
    // comes before the next test, which reads the row's fields.
    if (item.item_id <= Define::Special_Item_Id_Max || !prop) continue;
    if (prop.integer("effect") == kSketchEffect || prop.integer("icon_id") == 0 || item.item_id == kHiddenProp) continue;
    lists.props.push_back(item);
  }
  byQualityThenId(model, lists.props, "st_prop");

  lists.equip_ups = entries(model, IT::EQUIP_UP);
  byQualityThenId(model, lists.equip_ups, "st_prop");

  lists.pet_balls = entries(model, IT::PET_BALL);
  const HeroChecks checks(model);
  auto slotKey = [&](const ItemData& d) {
    const auto [inTeam, slot] = checks.isHaveTeamBall(d.item_id);
    // Turns ascending slots into descending keys: slot 1 gives 14, slot 6 gives 9, and a ball
    // outside the team gives 0. The larger key sorts first, so team balls lead in slot order and
    // the rest follow by quality, then id.
    return inTeam ? 15 - slot : 0;
  };
  auto quality = [&](const ItemData& d) { return config.row("st_morlball", d.item_id).integer("quality"); };
  std::stable_sort(lists.pet_balls.begin(), lists.pet_balls.end(), [&](const ItemData& a, const ItemData& b) {
    const int ka = slotKey(a), kb = slotKey(b);
    if (ka != kb) return ka > kb;
    const auto qa = quality(a), qb = quality(b);
    return qa != qb ? qa > qb : a.item_id < b.item_id;
  });
  return lists;
}

// Returns a reference into this object, so it is valid only as long as the BagLists lives.
const std::vector<ItemData>& BagLists::tab(int bagType) const {
  switch (bagType) {
    case 2: return pet_balls;
    case 3: return equip_ups;
    default: return props;  // a tab outside 1 to 3 falls back to the first
  }
}

ActionButtons buttonsOfTab(int bagType) {
  switch (bagType) {
    case 2: return {};
    case 3: return {ButtonPlace::Hidden, ButtonPlace::Centre};
    default: return {ButtonPlace::Left, ButtonPlace::Right};
  }
}

// A lone button goes to the centre; two share left and right. With neither action allowed, the
// defaults leave both hidden.
ActionButtons buttonsOfProp(bool canUse, bool canSell) {
  if (canUse && canSell) return {ButtonPlace::Left, ButtonPlace::Right};
  if (canSell) return {ButtonPlace::Hidden, ButtonPlace::Centre};
  if (canUse) return {ButtonPlace::Centre, ButtonPlace::Hidden};
  return {};
}

// Reaching the cap exactly is allowed, since the comparison is strict. With param1 10 and count 3
// the gain is 30: at a cap of 100, a player on 70 may use them and one on 71 gets the toast.
UseVerdict capCheck(const DyDataManager& model, std::int64_t propId, std::int64_t count) {
  const Row prop = model.config().row("st_prop", propId);
  const auto& player = model.roleData().player_info();
  const std::int64_t gain = prop.integer("param1") * count;
  if (prop.integer("effect") == kStaminaEffect && gain + player.energy > constValue(model, "player_max_energy"))
    return {UseVerdict::Toast, kitText("energyui", "enough_energy")};
  if (prop.integer("effect") == kVigorEffect && gain + player.vigor > constValue(model, "player_max_vigor"))
    return {UseVerdict::Toast, kitText("Labyrinthui", "buy_beat_maze")};
  return {UseVerdict::UseNow, {}};
}

UseVerdict useVerdict(const DyDataManager& model, const ItemData& entry) {
  const Row prop = model.config().row("st_prop", entry.item_id);
  // The order of tests matters: a prop with a skip target ends here whatever its effect, and the
  // cap is tested before the choice and count cases, so a full player gets the toast and not a
  // count dialog.
  if (const std::int64_t skip = prop.integer("skip"); skip != 0) return {UseVerdict::Toast, "跳轉" + std::to_string(skip)};
  if (UseVerdict cap = capCheck(model, entry.item_id, 1); cap.kind == UseVerdict::Toast) return cap;
  if (prop.integer("effect") == kChoiceEffect) return {UseVerdict::ChooseOne, {}};
  // One unit left is used directly; any other number asks for a count.
  return {entry.number == 1 ? UseVerdict::UseNow : UseVerdict::UseSeveral, {}};
}

std::int64_t stepCount(std::int64_t count, std::int64_t delta, std::int64_t low, std::int64_t high) {
  // std::clamp needs low <= high, so the upper bound is raised to low when high is smaller. With
  // low 1 and high 0, the result is 1 for any step; with low 1 and high 12, 5 stepped by 10 gives
  // 12.
  return std::clamp(count + delta, low, std::max(low, high));
}

// This is the price of one unit; entry.number plays no part.
std::int64_t unitPrice(const DyDataManager& model, const ItemData& entry) {
  const auto& config = model.config();
  switch (entry.item_type) {
    case IT::ITEM:
    case IT::EQUIP_UP: return config.row("st_prop", entry.item_id).integer("price");
    case IT::EQUIP: return config.row("st_equip", entry.item_id).integer("sellPrice");
    case IT::CHIP: return config.row("st_chip", entry.item_id).integer("price");
    default: return 0;
  }
}

}  // namespace app
