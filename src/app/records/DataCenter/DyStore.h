#pragma once

#include "app/records/DataCenter/StoreGoods.h"
#include "app/records/DataCenter/Table.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace app {

class DyDataManager;

// Rules the shop screen applies to static goods rows: buy conditions and their lock texts,
// stepped prices, VIP purchase limits, the collecting hint, the earlier store's open levels
// and the prompt for a currency that runs short. It keeps the shop group to show.
class DyStore {
 public:
  struct Collect {
    bool shortOf = false;
    bool show = false;
    std::string text;
    bool operator==(const Collect&) const = default;
  };

  explicit DyStore(DyDataManager& model) : model_(model) {}

  static constexpr int kVipPacksShop = 102;

  int shop_group_id = 1;
  // The older stores' goods (the store popup of the earlier screens).
  StoreGoods goods;

  void OpenShop(int shopGroupId);
  std::pair<bool, std::string> getBuyConditions(const Row& goods) const;
  bool isHaveLimit(const Row& goods) const;
  std::pair<bool, std::int64_t> isHaveLimitNumber(const Row& goods, std::int64_t boughtToday) const;
  std::int64_t getPrice(const Row& goods, std::int64_t ordinal) const;
  std::int64_t getAllPrice(const Row& goods, std::int64_t bought, std::int64_t count) const;
  // Whether the player holds at least `amount` of the currency `priceType` (an item id below
  // 100, counted on the player record, or any other item in the bag).
  static bool isEnoughFunds(const DyDataManager& model, std::int64_t priceType, std::int64_t amount);
  Collect isCollect(const Row& goods) const;
  std::pair<bool, int> isOpenStore(int index) const;
  std::string promptStr(int currencyId) const;
  std::int64_t pressModified(std::string_view sign, std::int64_t count, std::int64_t currency, double price) const;
  // Whether the player holds at least `price` of the currency with that item id.
  bool isEnoughFunds(std::int64_t currency, double price) const;
  // The older stores' goods are the account's; the rules hold no account data.
  void reset() { goods.reset(); }
  // Whether a static shop's purchase counts are the day's, starting again at the server's
  // midnight; the VIP packs are bought once for good.
  static bool countsForTheDay(int shopId) { return shopId != kVipPacksShop; }
  // The server's day changed: the older stores' purchase counts of the day and the day's
  // refreshes start again from 0. The random picks keep their bought marks until the pick
  // itself changes, and no shop counts by the week.
  void newServerDay();

 private:
  // The player's figure a buy condition compares; nothing for an unknown condition.
  bool conditionFigure(std::int64_t condition, double* figure) const;

  DyDataManager& model_;
};

}  // namespace app
