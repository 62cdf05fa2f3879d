#include "ShopService.h"

#include "TableRows.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_shop.pb.h"

#include <cmath>

namespace devserver {

ShopService::ShopService(PlayerGoods& goods, const pro_common::PlayerInfo& info, const pro_common::VipInfo& vip,
                         const std::string& tablesFolder, std::function<std::int64_t()> clock)
    : goods_(goods),
      info_(info),
      vip_(vip),
      clock_(std::move(clock)),
      staticTable_(readTable(tablesFolder, "st_static_shop")),
      day_(serverDay(clock_())) {}

int ShopService::bought(int goodsId) const {
  auto it = bought_.find(goodsId);
  return it == bought_.end() ? 0 : it->second;
}

void ShopService::rollDay() {
  const std::int64_t today = serverDay(clock_());
  if (today == day_) return;
  day_ = today;
  for (auto it = bought_.begin(); it != bought_.end();) {
    const auto* row = findRow(staticTable_, "config_id", it->first);
    if (row && number(*row, "shop_id") == kVipShop) ++it;
    else it = bought_.erase(it);
  }
}

// The multiplier is read as the decimal the table writes (1.1 x 100 is 110, not 111).
std::int64_t ShopService::priceOf(const nlohmann::json& goods, std::int64_t ordinal) {
  const auto steps = goods.value("price_buy_times", nlohmann::json::array());
  const auto factors = goods.value("price_change", nlohmann::json::array());
  std::size_t index = 0;
  for (std::size_t i = 0; i < steps.size(); ++i)
    if (steps[i].is_number() && steps[i].get<double>() <= static_cast<double>(ordinal)) index = i;
  double factor = 1;
  if (!factors.empty() && factors[std::min(index, factors.size() - 1)].is_number())
    factor = factors[std::min(index, factors.size() - 1)].get<double>();
  const double price = static_cast<double>(number(goods, "price")) * factor;
  return static_cast<std::int64_t>(std::ceil(price - 1e-9));
}

bool ShopService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  if (cmd == game_cmd::CGetShopData) return shopData(body, send), true;
  if (cmd == game_cmd::CBuyItem) return buy(body, send), true;
  return false;
}

void ShopService::shopData(std::string_view body, const Send& send) {
  rollDay();
  pro_shop::CGetShopData msg;
  parse(msg, body);
  pro_shop::SGetShopData answer;
  answer.set_ret(error_message::SUCCESS);
  answer.set_shop_id(msg.shop_id());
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
  const auto* row = parse(msg, body) ? findRow(staticTable_, "config_id", msg.goods_id()) : nullptr;
  answer.set_shop_id(msg.shop_id());
  const auto refuse = [&](int ret) {
    answer.set_ret(ret);
    send(game_cmd::SBuyItem, &answer);
  };
  if (!row || number(*row, "shop_id") != msg.shop_id() || msg.count() <= 0 || msg.count() > 999)
    return refuse(error_message::ERROR_REQ_ID);
  // A VIP pack names its item count; it is one purchase.
  const int count = number(*row, "shop_id") == kVipShop ? 1 : msg.count();
  const int before = bought(msg.goods_id());
  const auto limit = number(*row, ("vip" + std::to_string(vip_.vip_level()) + "_num").c_str());
  if (limit > 0 && before + count > limit) return refuse(error_message::TIME_EXCEED);
  const auto condition = number(*row, "condition"), arg = number(*row, "arg");
  if (condition == 1 && vip_.vip_level() < arg) return refuse(error_message::VIP_LEVEL_NOTENOUGH);
  if (condition == 4 && info_.level() < arg) return refuse(error_message::LEVEL_NOTENOUGH);
  std::int64_t cost = 0;
  for (int n = before + 1; n <= before + count; ++n) cost += priceOf(*row, n);
  const auto currency = number(*row, "price_type");
  if (goods_.count(PlayerGoods::kItem, currency) < cost)
    return refuse(currency == 2 ? error_message::DIAMOND_NOTENOUGH
                                : currency == 1 ? error_message::GOLD_NOTENOUGH : error_message::PROP_NOTENOUGH);
  goods_.add(PlayerGoods::kItem, currency, -cost, send);
  bought_[msg.goods_id()] = before + count;
  const auto each = number(*row, "item_number");
  auto* reward = answer.add_rewards();
  *reward = devserver::reward(number(*row, "item_type"), number(*row, "item_id"), each * count);
  goods_.give(*reward, send);
  answer.set_ret(error_message::SUCCESS);
  send(game_cmd::SBuyItem, &answer);
}

}  // namespace devserver
