/*
 * Sells goods from static shops, which list fixed table rows, and from random shops, which show a
 * changing pick of rows. `handle` passes each of five commands to a handler that calls `rollDay`
 * first, so the daily counts it reads are today's. `randomShop` renews a pick when its time has
 * come, and the two refresh commands renew it for a payment. Purchases and refreshes refuse at the
 * first check that fails and take the payment after the last one. The picks in `random_` are
 * shared by listing, refreshing and buying.
 */
#include "ShopService.h"

#include "ServerRules.h"
#include "TableRows.h"

#include "app/records/DataCenter/StaticGoodsPrice.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_shop.pb.h"

#include <cmath>

namespace devserver {

// `clock` is moved into `clock_`, so `day_` reads the time through the member. Members are
// initialised in the order the class declares them, so `clock_` must stay declared before `day_`.
ShopService::ShopService(PlayerGoods& goods, const pro_common::PlayerInfo& info, const pro_common::VipInfo& vip,
                         const std::string& tablesFolder, const ServerRules& rules, std::function<std::int64_t()> clock)
    : goods_(goods),
      info_(info),
      vip_(vip),
      clock_(std::move(clock)),
      staticTable_(readTable(tablesFolder, "st_static_shop")),
      randomTable_(readTable(tablesFolder, "st_random_shop")),
      infoTable_(readTable(tablesFolder, "st_shop_info")),
      vipFunctions_(readTable(tablesFolder, "st_vip_function")),
      groupTable_(readTable(tablesFolder, "st_shop_group")),
      vipTable_(readTable(tablesFolder, "st_vip")),
      day_(serverDay(clock_())) {
  // The hours are kept in the order of the keys, earliest first; `nextRefreshAfter` takes the
  // first one still ahead and depends on that order.
  for (const char* key : {"shop_refresh_hour_1", "shop_refresh_hour_2", "shop_refresh_hour_3", "shop_refresh_hour_4"})
    refreshHours_.push_back(rules[key]);
}

int ShopService::bought(int goodsId) const {
  auto it = bought_.find(goodsId);
  return it == bought_.end() ? 0 : it->second;
}

// Resets what is counted per day once the server day has changed. The picks of the random shops
// and their sold slots stay, since they follow the refresh hours and not midnight.
void ShopService::rollDay() {
  const std::int64_t today = serverDay(clock_());
  if (today == day_) return;
  day_ = today;
  for (auto& [id, shop] : random_) shop.manualToday = 0;
  storeRefreshesToday_ = 0;
  for (auto it = bought_.begin(); it != bought_.end();) {
    const auto* row = findRow(staticTable_, "config_id", it->first);
    // Purchases in the VIP shop are kept across days, so their limits do not start again at
    // midnight. Every other count is dropped, also one whose goods are no longer in the table.
    if (row && number(*row, "shop_id") == kVipShop) ++it;
    else it = bought_.erase(it);
  }
}

// The client's own price rule: the multiplier is read as the decimal the table writes, so a
// purse the shop shows as enough pays.
std::int64_t ShopService::priceOf(const nlohmann::json& goods, std::int64_t ordinal) {
  // A missing column reads as an empty list, and entries that are not numbers are left out.
  auto numbers = [&goods](const char* column) {
    std::vector<double> out;
    for (const auto& value : goods.value(column, nlohmann::json::array()))
      if (value.is_number()) out.push_back(value.get<double>());
    return out;
  };
  return app::staticGoodsPrice(numbers("price_buy_times"), numbers("price_change"), static_cast<double>(number(goods, "price")), ordinal);
}

bool ShopService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  // The comma runs the handler and then returns true, so true means that the command was taken,
  // not that it succeeded.
  if (cmd == game_cmd::CGetShopData) return shopData(body, send), true;
  if (cmd == game_cmd::CBuyItem) return buy(body, send), true;
  if (cmd == game_cmd::CRefreshShop) return refresh(body, send), true;
  if (cmd == game_cmd::CGetShopItems) return storeItems(body, send), true;
  if (cmd == game_cmd::CRefreshRandomShop) return refreshStore(body, send), true;
  return false;
}

bool ShopService::isRandom(int shopId) const {
  const auto* info = findRow(infoTable_, "shop_id", shopId);
  // A shop without an info row counts as not random, so `shopData` and `buy` go on to treat it as
  // a static shop.
  return info && number(*info, "shop_type") != 1;
}

std::int64_t ShopService::nextRefreshAfter(std::int64_t now) const {
  // Server days begin at midnight UTC+8, which is 8 hours earlier in UTC: day 20000 begins at
  // 20000 * 86400 - 28800 = 1727971200.
  const std::int64_t midnight = serverDay(now) * 86400 - 8 * 3600;
  for (std::int64_t day = 0; day < 2; ++day)
    for (std::int64_t hour : refreshHours_) {
      const std::int64_t at = midnight + day * 86400 + hour * 3600;
      // The moment has to be later than `now`, not equal to it: `randomShop` renews a pick as soon
      // as the clock reaches `nextRefresh`, and an equal time would make it renew on every call
      // within that second. With hours 9, 12, 18 and 21, a call at 12:00 gives 18:00 and one at
      // 22:00 gives 9:00 tomorrow.
      if (at > now) return at;
    }
  // Reached when there are no refresh hours; the next refresh is then the coming midnight.
  return midnight + 86400 + (refreshHours_.empty() ? 0 : refreshHours_.front()) * 3600;
}

// A new pick: the shop's rows, started at a place that moves with every pick.
void ShopService::repick(int shopId, RandomShop& shop) {
  std::vector<int> rows;
  for (const auto& row : randomTable_)
    if (number(row, "shop_id") == shopId) rows.push_back(static_cast<int>(number(row, "config_id")));
  // One counter serves all the random shops, so a slot index made from it belongs to one pick of
  // one shop.
  ++generation_;
  shop.pick.clear();
  // The pick stops at the number of rows, so no row appears twice and an empty shop never reaches
  // the modulo. With 10 rows and generation 13, slot 0 takes rows[3] with index 1300 and slot 1
  // takes rows[4] with index 1301. The new slots start unsold.
  for (std::size_t k = 0; k < rows.size() && k < static_cast<std::size_t>(kPickSize); ++k)
    shop.pick.push_back({rows[(k + static_cast<std::size_t>(generation_)) % rows.size()], generation_ * 100 + static_cast<int>(k), 0});
  // This starts a fresh waiting time; the paid refreshes put the earlier time back afterwards.
  shop.nextRefresh = nextRefreshAfter(clock_());
}

void ShopService::describe(const RandomShop& shop, pro_shop::RandomShopInfo& out) {
  for (const auto& slot : shop.pick) {
    auto* goods = out.add_goods();
    goods->set_goods_id(slot.goodsId);
    goods->set_buy_count(slot.bought);
    goods->set_index(slot.index);
  }
  out.set_next_auto_refresh_timestamp(shop.nextRefresh);
  out.set_today_manual_refresh_count(shop.manualToday);
}

const ShopService::RandomShop& ShopService::randomShop(int shopId) {
  // The entry is created at the first request, and a `nextRefresh` of 0 marks a shop that has no
  // pick yet. No timer runs: an overdue pick is replaced when somebody next asks for it.
  RandomShop& shop = random_[shopId];
  if (shop.nextRefresh == 0 || clock_() >= shop.nextRefresh) repick(shopId, shop);
  return shop;
}

void ShopService::refresh(std::string_view body, const Send& send) {
  rollDay();
  pro_shop::CRefreshShop msg;
  pro_shop::SRefreshShop answer;
  parse(msg, body);
  answer.set_shop_id(msg.shop_id());
  const auto* info = findRow(infoTable_, "shop_id", msg.shop_id());
  const auto reply = [&](int ret) {
    answer.set_ret(ret);
    send(game_cmd::SRefreshShop, &answer);
  };
  if (!info || !isRandom(msg.shop_id())) return reply(error_message::ERROR_REQ_ID);
  // Brings the pick up to date before its `nextRefresh` is saved below. Otherwise a time of 0 or
  // one already past would be put back, and the next request would throw away the pick just paid
  // for.
  randomShop(msg.shop_id());
  RandomShop& shop = random_[msg.shop_id()];
  const int function = msg.shop_id() == 7 ? 5 : 6;  // Petshop, BHTshop
  // Without a row for this function and VIP level the maximum stays 0, and each manual refresh is
  // refused.
  std::int64_t max = 0;
  for (const auto& row : vipFunctions_)
    if (number(row, "function_id") == function && number(row, "vip_level") == vip_.vip_level()) max = number(row, "function_value");
  if (shop.manualToday >= max) return reply(error_message::TIME_EXCEED);
  // The price follows the refreshes already made today: the last step not above that count picks
  // the amount. With steps 0, 3, 6 and amounts 10, 20, 50, the fifth refresh (4 made so far) takes
  // step 3 and costs 20. When there are fewer amounts than steps, the last amount applies.
  const auto costOf = [&](int k, std::int64_t& item, std::int64_t& need) {
    item = number(*info, ("item_id_" + std::to_string(k)).c_str());
    const auto steps = info->value("refresh_times_" + std::to_string(k), nlohmann::json::array());
    const auto amounts = info->value("item_num_" + std::to_string(k), nlohmann::json::array());
    std::size_t p = 0;
    for (std::size_t i = 0; i < steps.size(); ++i)
      if (steps[i].is_number() && steps[i].get<std::int64_t>() <= shop.manualToday) p = i;
    need = amounts.empty() ? 0 : amounts[std::min(p, amounts.size() - 1)].get<std::int64_t>();
  };
  std::int64_t item = 0, need = 0;
  costOf(1, item, need);
  // The second currency is tried only when the first falls short and the shop names one. `item`
  // and `need` change together, so the check and the payment below use the same pair.
  if (goods_.count(PlayerGoods::kItem, item) < need && number(*info, "item_id_2") != 0) costOf(2, item, need);
  if (goods_.count(PlayerGoods::kItem, item) < need) return reply(error_message::PROP_NOTENOUGH);
  goods_.add(PlayerGoods::kItem, item, -need, send);
  ++shop.manualToday;
  // A paid refresh changes the goods but not the time of the next automatic one, so the time is
  // kept across `repick`.
  const auto next = shop.nextRefresh;
  repick(msg.shop_id(), shop);
  shop.nextRefresh = next;
  describe(shop, *answer.mutable_random_shop_info());
  reply(error_message::SUCCESS);
}

namespace {
// Store group 3 is row 103 of the group table, and each row describes up to three kinds in columns
// ending in 1 to 3.
constexpr int kStoreRowBase = 100, kStoreKinds = 3;

// The level an older store opens at, and whether it counts the VIP level.
std::pair<int, bool> storeOpensAt(int store) {
  switch (store) {
    case 2: return {18, false};
    case 3: return {15, false};
    case 5: return {28, false};
    case 6: return {30, false};
    case 7: return {1, true};
    // Groups 1 and 4 come here and are open from level 0.
    default: return {0, false};
  }
}
}  // namespace

void ShopService::storeItems(std::string_view body, const Send& send) {
  rollDay();
  pro_shop::CGetShopItems msg;
  pro_shop::SGetShopItems answer;
  const bool parsed = parse(msg, body);
  answer.set_shop_group_id(msg.shop_group_id());
  const auto reply = [&](int ret) {
    answer.set_ret(ret);
    send(game_cmd::SGetShopItems, &answer);
  };
  // The group is checked against 1 to 7 before the base is added, so other rows of the table
  // cannot be asked for.
  const auto* row = parsed && msg.shop_group_id() >= 1 && msg.shop_group_id() <= 7
                        ? findRow(groupTable_, "config_id", kStoreRowBase + msg.shop_group_id())
                        : nullptr;
  if (!row) return reply(error_message::ERROR_REQ_ID);
  const auto [level, byVip] = storeOpensAt(msg.shop_group_id());
  if (byVip && vip_.vip_level() < level) return reply(error_message::VIP_LEVEL_NOTENOUGH);
  if (!byVip && info_.level() < level) return reply(error_message::LEVEL_NOTENOUGH);
  for (int kind = 1; kind <= kStoreKinds; ++kind) {
    const auto type = number(*row, ("shop_type" + std::to_string(kind)).c_str());
    const int shopId = static_cast<int>(number(*row, ("shop_id" + std::to_string(kind)).c_str()));
    // Type 0 marks an unused kind, which is left out of the answer; the kinds after it keep their
    // own numbers.
    if (type == 0) continue;
    auto* entry = answer.add_kinds();
    entry->set_kind(kind);
    entry->set_shop_id(shopId);
    if (type == 1) {
      // This is the same pick that `shopData` shows for the shop, so the slot indexes sent here
      // are valid in `buy`.
      describe(randomShop(shopId), *entry->mutable_random_shop_info());
      continue;
    }
    auto* info = entry->mutable_static_shop_info();
    for (const auto& goodsRow : staticTable_) {
      if (number(goodsRow, "shop_id") != shopId) continue;
      auto* goods = info->add_goods();
      goods->set_goods_id(static_cast<int>(number(goodsRow, "config_id")));
      // Every goods of the shop is listed, with a count of 0 when nothing was bought.
      goods->set_buy_count(bought(goods->goods_id()));
    }
  }
  answer.set_refresh_times(storeRefreshesToday_);
  reply(error_message::SUCCESS);
}

void ShopService::refreshStore(std::string_view body, const Send& send) {
  rollDay();
  pro_shop::CRefreshRandomShop msg;
  pro_shop::SRefreshRandomShop answer;
  const bool parsed = parse(msg, body);
  answer.set_shop_id(msg.shop_id());
  const auto reply = [&](int ret) {
    answer.set_ret(ret);
    send(game_cmd::SRefreshRandomShop, &answer);
  };
  if (!parsed || !isRandom(msg.shop_id())) return reply(error_message::ERROR_REQ_ID);
  std::int64_t allowed = 0;
  if (const auto* vip = findRow(vipTable_, "vip_level", vip_.vip_level())) allowed = number(*vip, "shop_refresh_times");
  // The limit belongs to the VIP level and covers all shops together, unlike `manualToday`, which
  // each shop has for itself. Without a row for the level nothing is allowed.
  if (storeRefreshesToday_ + 1 > allowed) return reply(error_message::TIME_EXCEED);
  // The request names which refresh of the day it asks for. After two refreshes it must say 3; the
  // same request sent again finds 4 expected and is refused, so it does not cost a second coupon.
  if (msg.manual_refresh_times() != storeRefreshesToday_ + 1) return reply(error_message::ERROR_REQ_ID);
  if (goods_.count(PlayerGoods::kItem, kRefreshCoupon) < 1) return reply(error_message::PROP_NOTENOUGH);
  goods_.add(PlayerGoods::kItem, kRefreshCoupon, -1, send);
  ++storeRefreshesToday_;
  // As in `refresh`, an overdue pick is renewed first, so that the time saved below lies ahead.
  randomShop(msg.shop_id());
  RandomShop& shop = random_[msg.shop_id()];
  const auto next = shop.nextRefresh;
  repick(msg.shop_id(), shop);
  shop.nextRefresh = next;
  for (const auto& slot : shop.pick) {
    auto* goods = answer.add_items();
    goods->set_goods_id(slot.goodsId);
    goods->set_buy_count(slot.bought);
    goods->set_index(slot.index);
  }
  reply(error_message::SUCCESS);
}

void ShopService::shopData(std::string_view body, const Send& send) {
  rollDay();
  pro_shop::CGetShopData msg;
  parse(msg, body);
  pro_shop::SGetShopData answer;
  answer.set_ret(error_message::SUCCESS);
  answer.set_shop_id(msg.shop_id());
  // Random shops answer with their current pick and its times; the rest of the method serves the
  // static shops.
  if (isRandom(msg.shop_id())) {
    const RandomShop& shop = randomShop(msg.shop_id());
    describe(shop, *answer.mutable_random_shop_info());
    return send(game_cmd::SGetShopData, &answer);
  }
  auto* info = answer.mutable_static_shop_info();
  for (const auto& row : staticTable_) {
    if (number(row, "shop_id") != msg.shop_id()) continue;
    const int id = static_cast<int>(number(row, "config_id"));
    // The VIP shop lists only the packs bought; the other shops every goods.
    if (msg.shop_id() == kVipShop && bought(id) == 0) continue;
    auto* goods = info->add_goods();
    goods->set_goods_id(id);
    goods->set_buy_count(bought(id));
  }
  send(game_cmd::SGetShopData, &answer);
}

void ShopService::buy(std::string_view body, const Send& send) {
  rollDay();
  pro_shop::CBuyItem msg;
  pro_shop::SBuyItem answer;
  const bool parsed = parse(msg, body);
  answer.set_shop_id(msg.shop_id());
  if (parsed && isRandom(msg.shop_id())) {
    const auto* randomRow = findRow(randomTable_, "config_id", msg.goods_id());
    // The goods must belong to the shop named in the request, or a row of one shop could be bought
    // through another.
    if (randomRow && number(*randomRow, "shop_id") == msg.shop_id()) return buyRandom(msg, *randomRow, send);
    answer.set_ret(error_message::ERROR_REQ_ID);
    return send(game_cmd::SBuyItem, &answer);
  }
  const auto* row = parsed ? findRow(staticTable_, "config_id", msg.goods_id()) : nullptr;
  const auto refuse = [&](int ret) {
    answer.set_ret(ret);
    send(game_cmd::SBuyItem, &answer);
  };
  if (!row || number(*row, "shop_id") != msg.shop_id() || msg.count() <= 0 || msg.count() > 999)
    return refuse(error_message::ERROR_REQ_ID);
  // A VIP pack names its item count; it is one purchase.
  const int count = number(*row, "shop_id") == kVipShop ? 1 : msg.count();
  // Outside the VIP shop this is the number bought today, because `rollDay` has dropped older
  // counts.
  const int before = bought(msg.goods_id());
  const auto limit = number(*row, ("vip" + std::to_string(vip_.vip_level()) + "_num").c_str());
  // A limit of 0 or less means no limit. With a limit of 5 and 3 bought, 2 more pass and 3 more
  // are refused as a whole; no part of the order is sold.
  if (limit > 0 && before + count > limit) return refuse(error_message::TIME_EXCEED);
  const auto condition = number(*row, "condition"), arg = number(*row, "arg");
  // Condition 1 asks for a VIP level and condition 4 for a player level; other values pass.
  if (condition == 1 && vip_.vip_level() < arg) return refuse(error_message::VIP_LEVEL_NOTENOUGH);
  if (condition == 4 && info_.level() < arg) return refuse(error_message::LEVEL_NOTENOUGH);
  std::int64_t cost = 0;
  // The price may change with each piece, so each is priced by its own place: with 2 already
  // bought, an order of 3 adds up the prices of the 3rd, 4th and 5th.
  for (int n = before + 1; n <= before + count; ++n) cost += priceOf(*row, n);
  const auto currency = number(*row, "price_type");
  if (goods_.count(PlayerGoods::kItem, currency) < cost)
    return refuse(currency == 2 ? error_message::DIAMOND_NOTENOUGH
                                : currency == 1 ? error_message::GOLD_NOTENOUGH : error_message::PROP_NOTENOUGH);
  // Everything that can refuse lies above, so a refused order changes neither the purse nor the
  // count.
  goods_.add(PlayerGoods::kItem, currency, -cost, send);
  bought_[msg.goods_id()] = before + count;
  const auto each = number(*row, "item_number");
  // The local `reward` hides the helper of the same name, so the call below needs its namespace.
  auto* reward = answer.add_rewards();
  *reward = devserver::reward(number(*row, "item_type"), number(*row, "item_id"), each * count);
  goods_.give(*reward, send);
  answer.set_ret(error_message::SUCCESS);
  send(game_cmd::SBuyItem, &answer);
}

void ShopService::buyRandom(const pro_shop::CBuyItem& msg, const nlohmann::json& row, const Send& send) {
  pro_shop::SBuyItem answer;
  answer.set_shop_id(msg.shop_id());
  // Renews an overdue pick before the slot is searched, so goods from a pick whose time has run
  // out are not sold.
  randomShop(msg.shop_id());
  RandomShop& shop = random_[msg.shop_id()];
  Slot* slot = nullptr;
  for (auto& s : shop.pick)
    if (s.goodsId == msg.goods_id() && s.index == msg.index()) slot = &s;
  // The index changes with every pick, so a slot of an earlier pick is not found even if the same
  // goods are on show again. The answer is SUCCESS with `expired` set, and nothing is paid.
  if (!slot) {
    answer.set_ret(error_message::SUCCESS);
    answer.set_expired(true);
    return send(game_cmd::SBuyItem, &answer);
  }
  // A slot sells once per pick; the next `repick` brings new slots.
  if (slot->bought > 0) {
    answer.set_ret(error_message::TIME_EXCEED);
    return send(game_cmd::SBuyItem, &answer);
  }
  const auto condition = number(row, "condition"), arg = number(row, "arg");
  if (condition == 1 && vip_.vip_level() < arg) {
    answer.set_ret(error_message::VIP_LEVEL_NOTENOUGH);
    return send(game_cmd::SBuyItem, &answer);
  }
  const auto currency = number(row, "price_type"), price = number(row, "price");
  if (goods_.count(PlayerGoods::kItem, currency) < price) {
    answer.set_ret(currency == 2 ? error_message::DIAMOND_NOTENOUGH
                                 : currency == 1 ? error_message::GOLD_NOTENOUGH : error_message::PROP_NOTENOUGH);
    return send(game_cmd::SBuyItem, &answer);
  }
  goods_.add(PlayerGoods::kItem, currency, -price, send);
  // Marks the slot inside `random_` itself, through the pointer, so later listings show it as
  // bought.
  slot->bought = 1;
  auto* reward = answer.add_rewards();
  *reward = devserver::reward(number(row, "item_type"), number(row, "item_id"), number(row, "item_number"));
  goods_.give(*reward, send);
  answer.set_ret(error_message::SUCCESS);
  send(game_cmd::SBuyItem, &answer);
}

}  // namespace devserver
